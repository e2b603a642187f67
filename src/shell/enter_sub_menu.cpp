/*
 * Runs the chosen sub-menu again and again while it returns with MenuReturn TRUE, drawing the main
 * menu after each return. A number outside 1 to 3 returns at once, with nothing drawn.
 */
#include "components/basic.h"
#include "platform/machine/machine.h"
#include "shell/main_menu.h"
#include "setup/setup_menu.h"
#include "shell/other_options.h"
#include "show/run_menu.h"
#include "app/startup_facts.h"

namespace lanterna {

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
