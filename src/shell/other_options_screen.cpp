#include "components/toolkit.h"
#include "platform/basic_screen.h"
#include "shell/other_options.h"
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
    components::PRINTAT(item.substr(0, 2), 0, 11 + k, 35, 10);
    components::PRINTAT(item.substr(2), 0, 11 + k, 37, 3);
}

}  // namespace

void DrawOtherMenu(const std::vector<std::string>& items) {
    using components::DRAWBOX;
    using components::PRINTAT;
    DRAWBOX(7, 3, 0, 0, 9, 31, 20, 60);  // the shadow
    DRAWBOX(7, 3, 12, 0, 8, 29, 19, 58);
    PRINTAT("Other Options Menu", 0, 9, 35, 10);
    PRINTAT(std::string(24, kSingleRule), 0, 10, 32, 12);
    for (int k = 1; k <= 4; ++k) WriteItem(items, k);
    PRINTAT(std::string(24, '_'), 0, 16, 32, 12);
    PRINTAT(std::string("S  M  C  E  ") + kDoubleRule + "> ", 0, 18, 36, 11);
    platform::screen_locate(18, 52, 1, 7);
}

void ShowOtherItem(const std::vector<std::string>& items) { WriteItem(items, state().OtherHighlight); }

void HighlightOtherItem(const std::vector<std::string>& items) {
    const int k = state().OtherHighlight;
    const std::string& item = Item(items, k);
    if (item.empty()) return;
    components::PRINTAT(item, 0, 11 + k, 35, 112);
    components::PRINTAT(item.substr(0, 1), 0, 18, 52, 10);
}

}  // namespace lanterna
