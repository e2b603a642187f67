// What the menus keep from one call to the next: each menu's highlighted
// entry (0 before its first call), the tray bar length of the renumbering,
// and the loop flags of the actions a user is likely to repeat (TRUE
// starts that action again at once on the menu's next entry).
#pragma once

#include "components/basic.h"

namespace lanterna {

using components::FALSE;
using components::TRUE;

struct MenuPositions {
    int MainHighlight = 1;
    int SetupHighlight = 0;
    int ReorganizeHighlight = 0;
    int OtherHighlight = 0;
    int RunMenuPosition = 0;
    int TrayBarLength = 0;

    int ColourLoop = FALSE;
    int TempoLoop = FALSE;
    int RelocateLoop = FALSE;
    int DeleteLoop = FALSE;
    int ViewLoop = FALSE;
};

MenuPositions& menu_positions();

}  // namespace lanterna
