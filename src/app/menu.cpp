/*
 * Runs a menu from its data description: a key comes in upper-cased, moves the highlight or picks
 * an entry, and the entry's action is called through the table of functions. Entry numbers count
 * from 1, while the text tables and the actions are indexed from 0. Only entries that change are
 * redrawn, and the highlight belongs to the caller, so it outlasts the call.
 */
#include "app/menu.h"

#include <cctype>

#include "components/basic.h"
#include "components/services.h"
#include "components/toolkit.h"
#include "platform/machine/machine.h"

namespace lanterna {

namespace keys = components::keys;

// The static empty string outlives the call, so the reference stays valid even when k is 0 or past
// the table.
const std::string& MenuItem(const std::vector<std::string>& items, int k) {
    static const std::string none;
    return k >= 1 && k <= int(items.size()) ? items[size_t(k - 1)] : none;
}

void ShowMenuItem(const std::vector<std::string>& items, int k, const MenuPlace& place) {
    const std::string& item = MenuItem(items, k);
    // substr(2) would throw on a text shorter than two characters.
    if (item.size() < 2) return;
    components::PRINTAT(item.substr(0, 2), 0, place.firstRow + k, place.column, place.hotAttr);
    components::PRINTAT(item.substr(2), 0, place.firstRow + k, place.column + 2, place.restAttr);
}

void HighlightMenuItem(const std::vector<std::string>& items, int k, const MenuPlace& place) {
    const std::string& item = MenuItem(items, k);
    if (item.empty()) return;
    components::PRINTAT(item, 0, place.firstRow + k, place.column, 112);
    components::PRINTAT(item.substr(0, 1), 0, place.echoRow, place.echoColumn, place.echoAttr);
}

std::string NextMenuKey() {
    std::string key;
    while (key.empty()) {
        // Tested on each round, since without a key nothing else ends the wait.
        if (platform::pc().quit_requested()) return {};
        components::KEYPOLL(key);
    }
    // Only one-character keys are letters to convert. The cast keeps toupper defined for codes
    // above 127.
    if (key.size() == 1) key[0] = char(std::toupper(static_cast<unsigned char>(key[0])));
    return key;
}

int DriveMenu(const Menu& menu, const std::vector<std::string>& items, int& highlight) {
    const int exit = menu.exitEntry();
    for (;;) {
        const std::string key = NextMenuKey();
        if (key.empty() || key == keys::Esc) return components::FALSE;
        if (key == keys::Up || key == keys::Down) {
            // The old entry must be drawn plain before highlight changes, because
            // HighlightMenuItem draws only the new one.
            ShowMenuItem(items, highlight, menu.place);
            // With four entries, Up from 1 gives 4 and Down from 4 gives 1. A highlight still at 0
            // goes to the exit entry on Up and to 1 on Down.
            if (key == keys::Up)
                highlight = highlight <= 1 ? exit : highlight - 1;
            else
                highlight = highlight >= exit ? 1 : highlight + 1;
            HighlightMenuItem(items, highlight, menu.place);
            continue;
        }
        int entry = 0;
        if (key == keys::Enter) {
            entry = highlight;
        } else if (key.size() == 1) {
            const size_t at = menu.hotKeys.find(key[0]);
            if (at == std::string_view::npos) continue;
            // With hot keys "SORQ", R is found at 2 and so means entry 3.
            entry = int(at) + 1;
            if (entry == exit) {
                if (menu.exitKeyMarksExit) highlight = exit;
                return components::FALSE;
            }
            if (menu.hotKeyHighlight == HotKeyHighlight::redrawn)
                ShowMenuItem(items, highlight, menu.place);
            if (menu.hotKeyHighlight != HotKeyHighlight::stays) highlight = entry;
            if (menu.highlightedWhileRunning.find(key[0]) != std::string_view::npos)
                HighlightMenuItem(items, entry, menu.place);
        } else {
            continue;
        }
        // Enter on the exit entry ends here, as does a highlight still at 0. The size test keeps
        // the index below inside the actions.
        if (entry < 1 || entry >= exit || size_t(entry) > menu.actions.size())
            return components::FALSE;
        return menu.actions[size_t(entry - 1)]();
    }
}

}  // namespace lanterna
