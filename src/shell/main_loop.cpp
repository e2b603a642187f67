#include "app/menu.h"
#include "app/menu_positions.h"
#include "app/startup_facts.h"
#include "components/basic.h"
#include "platform/machine/machine.h"
#include "setup/setup_menu.h"
#include "shell/main_menu.h"
#include "shell/other_options.h"
#include "show/run_menu.h"

namespace lanterna {

namespace {

constexpr MenuAction kActions[] = {
    [] {
        EnterSubMenu(1);
        return TRUE;
    },
    [] {
        EnterSubMenu(2);
        return TRUE;
    },
    [] {
        EnterSubMenu(3);
        return TRUE;
    },
};

// A hot key moves the highlight to its entry; the sub-menu draws anew.
constexpr Menu kMainMenu{.place = kMainMenuPlace,
                         .hotKeys = "SORQ",
                         .actions = kActions,
                         .hotKeyHighlight = HotKeyHighlight::moves};

}  // namespace

void ShowMainItem() {
    ShowMenuItem(startup().MainMenuItems, menu_positions().MainHighlight, kMainMenuPlace);
}

void HighlightMainItem() {
    HighlightMenuItem(startup().MainMenuItems, menu_positions().MainHighlight, kMainMenuPlace);
}

// Q, Esc, Enter on Quit, and a request from the host to end (window
// closed, script over) all quit.
int MainLoop() {
    while (DriveMenu(kMainMenu, startup().MainMenuItems, menu_positions().MainHighlight) == TRUE) {}
    return Quit();
}

void EnterSubMenu(int which) {
    StartupFacts& start = startup();
    do {
        switch (which) {
        case 1: SetupMenu(start.SetupMenuItems, start.MenuReturn); break;
        case 2: OtherOptionsMenu(start.OtherMenuItems, start.MenuReturn); break;
        case 3: RunMenu(start.RunMenuItems, start.MenuReturn); break;
        default: return;
        }
        DrawMainMenu();
        HighlightMainItem();
    } while (start.MenuReturn == TRUE && !platform::pc().quit_requested());
}

}  // namespace lanterna
