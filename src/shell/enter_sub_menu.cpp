#include "components/basic.h"
#include "platform/machine/machine.h"
#include "shell/main_menu.h"
#include "shell/sub_menus.h"
#include "state/state.h"

namespace lanterna {

void EnterSubMenu(int which) {
    State& s = state();
    do {
        switch (which) {
        case 1: SetupMenu(s.SetupMenuItems, s.MenuReturn); break;
        case 2: OtherOptionsMenu(s.OtherMenuItems, s.MenuReturn); break;
        case 3: RunMenu(s.RunMenuItems, s.MenuReturn); break;
        default: return;
        }
        DrawMainMenu();
        HighlightMainItem();
    } while (s.MenuReturn == TRUE && !platform::pc().quit_requested());
}

}  // namespace lanterna
