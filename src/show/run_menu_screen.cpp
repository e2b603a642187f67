/*
 * Paints the whole run menu once and afterwards repaints single entries. All of it goes by
 * kRunMenuPlace, and the repaints take their entry from the shared RunMenuPosition, so that must
 * be set before they are called.
 */
#include "app/menu.h"
#include "app/menu_positions.h"
#include "components/toolkit.h"
#include "platform/basic/basic_screen.h"
#include "show/run_menu.h"

namespace lanterna {

namespace {

constexpr char kSingleRule = char(196);
constexpr char kDoubleRule = char(205);

}  // namespace

void DrawRunMenu(const std::vector<std::string>& items) {
    using components::DRAWBOX;
    using components::PRINTAT;
    // Drawn first, one row lower and two columns further right, so the menu box covers all but its
    // edge.
    DRAWBOX(7, 3, 0, 0, 9, 31, 22, 60);  // the shadow
    DRAWBOX(7, 3, 14, 0, 8, 29, 21, 58);
    PRINTAT("Run Slide Show Menu", 0, 9, 35, 11);
    PRINTAT(std::string(24, kSingleRule), 0, 10, 32, 12);
    for (int k = 1; k <= 6; ++k) ShowMenuItem(items, k, kRunMenuPlace);
    PRINTAT(std::string(24, '_'), 0, 18, 32, 12);
    PRINTAT(std::string("U  A  M  T  R  E  ") + kDoubleRule + "> ", 0, 20, 33, 11);
    // The 21-character prompt fills columns 33 to 53; column 55 is where kRunMenuPlace echoes the
    // hot key.
    platform::screen_locate(20, 55, 1, 7, 8);
}

void ShowRunItem(const std::vector<std::string>& items) {
    ShowMenuItem(items, menu_positions().RunMenuPosition, kRunMenuPlace);
}

void HighlightRunItem(const std::vector<std::string>& items) {
    HighlightMenuItem(items, menu_positions().RunMenuPosition, kRunMenuPlace);
}

}  // namespace lanterna
