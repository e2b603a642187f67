/*
 * Paints the setup menu and its highlight. ShowSetupItem and HighlightSetupItem repaint just the
 * entry SetupHighlight names, so a caller that moves the highlight has to call ShowSetupItem
 * before changing it.
 */
#include "app/menu.h"
#include "app/menu_positions.h"
#include "components/toolkit.h"
#include "platform/basic/basic_screen.h"
#include "setup/setup_menu.h"

namespace lanterna {

namespace {

constexpr char kSingleRule = char(196);
constexpr char kDoubleRule = char(205);

}  // namespace

void DrawSetupMenu(const std::vector<std::string>& items) {
    using components::DRAWBOX;
    using components::PRINTAT;
    // Drawn first: the menu box, one row higher and two columns further left, then leaves only its
    // lower and right edges visible.
    DRAWBOX(7, 3, 0, 0, 9, 31, 22, 60);  // the shadow
    DRAWBOX(7, 3, 10, 0, 8, 29, 21, 58);
    PRINTAT("Setup Slide Show Menu", 0, 9, 34, 13);
    PRINTAT(std::string(24, kSingleRule), 0, 10, 32, 12);
    for (int k = 1; k <= 7; ++k) ShowMenuItem(items, k, kSetupMenuPlace);
    PRINTAT(std::string(24, '_'), 0, 18, 32, 12);
    PRINTAT(std::string("U  C  I  R  M  S  E  ") + kDoubleRule + "> ", 0, 20, 32, 11);
    platform::screen_locate(20, 56, 1, 7);
}

void ShowSetupItem(const std::vector<std::string>& items) {
    ShowMenuItem(items, menu_positions().SetupHighlight, kSetupMenuPlace);
}

void HighlightSetupItem(const std::vector<std::string>& items) {
    HighlightMenuItem(items, menu_positions().SetupHighlight, kSetupMenuPlace);
}

}  // namespace lanterna
