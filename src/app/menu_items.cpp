/*
 * Supplies the pieces of a menu loop: finding an entry's text by number, drawing it plain or
 * highlighted, and waiting for a key. Both drawing routines go through the lookup, so a number
 * outside the table draws nothing.
 */
#include "app/menu_items.h"

#include <cctype>

#include "components/services.h"
#include "components/toolkit.h"
#include "platform/machine/machine.h"

namespace lanterna {

const std::string& MenuItem(const std::vector<std::string>& items, int k) {
    static const std::string none;
    // k is tested as an int before the cast, since k = 0 would otherwise wrap to a huge index.
    return k >= 1 && k <= int(items.size()) ? items[size_t(k - 1)] : none;
}

void ShowMenuItem(const std::vector<std::string>& items, int k, const MenuPlace& place) {
    const std::string& item = MenuItem(items, k);
    if (item.size() < 2) return;
    components::PRINTAT(item.substr(0, 2), 0, place.firstRow + k, place.column, place.hotAttr);
    components::PRINTAT(item.substr(2), 0, place.firstRow + k, place.column + 2, place.restAttr);
}

void HighlightMenuItem(const std::vector<std::string>& items, int k, const MenuPlace& place) {
    const std::string& item = MenuItem(items, k);
    if (item.empty()) return;
    // The text is drawn with its padding, so the bar is as wide as the table's entries.
    components::PRINTAT(item, 0, place.firstRow + k, place.column, 112);
    components::PRINTAT(item.substr(0, 1), 0, place.echoRow, place.echoColumn, place.echoAttr);
}

std::string NextMenuKey() {
    std::string key;
    while (key.empty()) {
        if (platform::pc().quit_requested()) return {};
        components::KEYPOLL(key);
    }
    if (key.size() == 1) key[0] = char(std::toupper(static_cast<unsigned char>(key[0])));
    return key;
}

}  // namespace lanterna
