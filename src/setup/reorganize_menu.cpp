/*
 * Draws the reorganise menu over the tray bar and runs at most one action for each call.
 * ReorganizeMenu first restarts an action whose loop flag is still TRUE and otherwise hands over
 * to DriveMenu; either way the result becomes MenuReturn, on which ReorganizeSlides renumbers the
 * tray and calls again. The highlight lives in menu_positions(), so it lasts from one call to the
 * next.
 */
#include <string>

#include "app/menu.h"
#include "app/menu_positions.h"
#include "app/startup_facts.h"
#include "components/basic.h"
#include "components/keys.h"
#include "components/toolkit.h"
#include "platform/basic/basic_screen.h"
#include "setup/reorganize.h"
#include "setup/setup_menu.h"

namespace lanterna {

namespace keys = components::keys;

namespace {

// Entry k goes on row 3 + k, so the four entries fill rows 4 to 7 between the rules on rows 3 and
// 8; the hot key echo goes to row 9, column 50.
constexpr MenuPlace kPlace{3, 33, 15, 2, 9, 50, 15};

constexpr MenuAction kActions[] = {RelocateSlide, DeleteSlide, ViewASlide};

// A hot key acts without moving the highlight; E leaves it where it was.
constexpr Menu kReorganizeMenu{.place = kPlace,
                               .hotKeys = "RDVE",
                               .actions = kActions,
                               .hotKeyHighlight = HotKeyHighlight::stays,
                               .exitKeyMarksExit = false};

}  // namespace

void DrawReorganizeMenu() {
    using components::PRINTAT;
    // The contiguity heading RenumberSlides may leave on row 1 is wider than the menu box, so its
    // ends would stick out on both sides.
    PRINTAT(std::string(80, ' '), 0, 1, 1, 7);
    components::DRAWBOX(7, 3, 10, 0, 1, 27, 10, 56);
    PRINTAT("Reorganize Slides Menu", 0, 2, 31, 15);
    PRINTAT(std::string(24, char(196)), 0, 3, 30, 9);
    PRINTAT(std::string(24, char(196)), 0, 8, 30, 9);
    for (int k = 1; k <= kReorganizeMenu.exitEntry(); ++k)
        ShowMenuItem(startup().ReorganizeMenuItems, k, kPlace);
    PRINTAT(std::string("R  D  V  E  ") + char(205) + "> ", 0, 9, 34, 2);
    platform::screen_locate(9, 50, 1, 7);
}

void ShowReorganizeItem() {
    ShowMenuItem(startup().ReorganizeMenuItems, menu_positions().ReorganizeHighlight, kPlace);
}

void HighlightReorganizeItem() {
    HighlightMenuItem(startup().ReorganizeMenuItems, menu_positions().ReorganizeHighlight, kPlace);
}

// A loop flag left TRUE by an action starts that action again at once; the
// user leaves the loop with Esc at the action's first prompt.
void ReorganizeMenu(int&, int& MenuReturn) {
    MenuPositions& menus = menu_positions();
    MenuReturn = FALSE;
    DrawReorganizeMenu();
    // The exit entry counts as out of range too, so the menu opens on an action.
    if (menus.ReorganizeHighlight < 1 || menus.ReorganizeHighlight >= kReorganizeMenu.exitEntry())
        menus.ReorganizeHighlight = 1;
    HighlightReorganizeItem();
    if (menus.RelocateLoop == TRUE) {
        MenuReturn = RelocateSlide();
        return;
    }
    if (menus.DeleteLoop == TRUE) {
        MenuReturn = DeleteSlide();
        return;
    }
    if (menus.ViewLoop == TRUE) {
        MenuReturn = ViewASlide();
        return;
    }
    MenuReturn =
        DriveMenu(kReorganizeMenu, startup().ReorganizeMenuItems, menus.ReorganizeHighlight);
}

}  // namespace lanterna
