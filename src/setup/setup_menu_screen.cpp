#include "components/toolkit.h"
#include "platform/basic_screen.h"
#include "setup/setup_menu.h"
#include "state/state.h"

namespace lanterna {

namespace {

constexpr char kSingleRule = char(196);
constexpr char kDoubleRule = char(205);

// The entry k of the table, or "" when the table is short.
const std::string& Item(const std::vector<std::string>& items, int k) {
    static const std::string none;
    return k >= 1 && k <= int(items.size()) ? items[size_t(k - 1)] : none;
}

void WriteItem(const std::vector<std::string>& items, int k) {
    const std::string& item = Item(items, k);
    if (item.size() < 2) return;
    components::PRINTAT(item.substr(0, 2), 0, 10 + k, 33, 13);
    components::PRINTAT(item.substr(2), 0, 10 + k, 35, 3);
}

}  // namespace

void DrawSetupMenu(const std::vector<std::string>& items) {
    using components::DRAWBOX;
    using components::PRINTAT;
    DRAWBOX(7, 3, 0, 0, 9, 31, 22, 60);  // the shadow
    DRAWBOX(7, 3, 10, 0, 8, 29, 21, 58);
    PRINTAT("Setup Slide Show Menu", 0, 9, 34, 13);
    PRINTAT(std::string(24, kSingleRule), 0, 10, 32, 12);
    for (int k = 1; k <= 7; ++k) WriteItem(items, k);
    PRINTAT(std::string(24, '_'), 0, 18, 32, 12);
    PRINTAT(std::string("U  C  I  R  M  S  E  ") + kDoubleRule + "> ", 0, 20, 32, 11);
    platform::screen_locate(20, 56, 1, 7);
}

void ShowSetupItem(const std::vector<std::string>& items) { WriteItem(items, state().SetupHighlight); }

void HighlightSetupItem(const std::vector<std::string>& items) {
    const int k = state().SetupHighlight;
    const std::string& item = Item(items, k);
    if (item.empty()) return;
    components::PRINTAT(item, 0, 10 + k, 33, 112);
    components::PRINTAT(item.substr(0, 1), 0, 20, 56, 13);
}

}  // namespace lanterna
