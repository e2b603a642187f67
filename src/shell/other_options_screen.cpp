/*
 * Draws the other-options menu and its entries, normal or highlighted, at the positions of
 * kOtherMenuPlace.
 */
#include "app/menu.h"
#include "app/menu_positions.h"
#include "components/toolkit.h"
#include "platform/basic/basic_screen.h"
#include "shell/other_options.h"

namespace lanterna {

namespace {

constexpr char kSingleRule = char(196);
constexpr char kDoubleRule = char(205);

}  // namespace

void DrawOtherMenu(const std::vector<std::string>& items) {
    using components::DRAWBOX;
    using components::PRINTAT;
    // Drawn first, one row lower and two columns further right, so the menu box covers all but its
    // edge.
    DRAWBOX(7, 3, 0, 0, 9, 31, 20, 60);  // the shadow
    DRAWBOX(7, 3, 12, 0, 8, 29, 19, 58);
    PRINTAT("Other Options Menu", 0, 9, 35, 10);
    PRINTAT(std::string(24, kSingleRule), 0, 10, 32, 12);
    for (int k = 1; k <= 4; ++k) ShowMenuItem(items, k, kOtherMenuPlace);
    PRINTAT(std::string(24, '_'), 0, 16, 32, 12);
    // The 15 characters fill columns 36 to 50, which leaves column 52 free for the cursor and the
    // echoed hot key.
    PRINTAT(std::string("S  M  C  E  ") + kDoubleRule + "> ", 0, 18, 36, 11);
    platform::screen_locate(18, 52, 1, 7);
}

void ShowOtherItem(const std::vector<std::string>& items) {
    ShowMenuItem(items, menu_positions().OtherHighlight, kOtherMenuPlace);
}

void HighlightOtherItem(const std::vector<std::string>& items) {
    HighlightMenuItem(items, menu_positions().OtherHighlight, kOtherMenuPlace);
}

}  // namespace lanterna
