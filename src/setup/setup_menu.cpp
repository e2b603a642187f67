#include "setup/setup_menu.h"

#include "app/menu.h"
#include "app/menu_positions.h"
#include "components/basic.h"
#include "setup/setup_menu_actions.h"

namespace lanterna {

namespace {

constexpr MenuAction kActions[] = {
    [] {
        UseSnapshots();
        return TRUE;
    },
    [] {
        CreateTitlePage();
        return TRUE;
    },
    [] {
        ChooseIntermission();
        return TRUE;
    },
    [] {
        ReorganizeSlides();
        return TRUE;
    },
    [] {
        MakeIndex();
        return TRUE;
    },
    [] {
        SetColours();
        return TRUE;
    },
};

// U, C and S show their entry highlighted while they run.
constexpr Menu kSetupMenu{.place = kSetupMenuPlace,
                          .hotKeys = "UCIRMSE",
                          .actions = kActions,
                          .hotKeyHighlight = HotKeyHighlight::redrawn,
                          .highlightedWhileRunning = "UCS"};

}  // namespace

// Every action ends the call with MenuReturn = TRUE so that the main menu is
// drawn again and the setup menu entered anew; leaving gives FALSE.
void SetupMenu(std::vector<std::string>& items, int& MenuReturn) {
    MenuPositions& menus = menu_positions();
    MenuReturn = FALSE;
    DrawSetupMenu(items);
    if (menus.SetupHighlight < 1 || menus.SetupHighlight >= kSetupMenu.exitEntry())
        menus.SetupHighlight = 1;
    HighlightSetupItem(items);
    if (menus.ColourLoop == TRUE) {
        SetColours();
        MenuReturn = TRUE;
        return;
    }
    MenuReturn = DriveMenu(kSetupMenu, items, menus.SetupHighlight);
}

}  // namespace lanterna
