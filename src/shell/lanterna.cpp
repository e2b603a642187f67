/*
 * Runs the start-up steps in order, returning kExitStartFailed if the memory or environment check
 * clears goOn, then hands over to the main loop and returns its exit code.
 */
#include "app/menu_positions.h"
#include "app/notice.h"
#include "app/startup_facts.h"
#include "components/basic.h"
#include "components/start_modules.h"
#include "shell/main_menu.h"
#include "shell/startup.h"
#include "show_files/slide_move.h"

namespace lanterna {

int Lanterna() {
    StartupFacts& start = startup();
    MenuPositions& menus = menu_positions();
    int goOn = FALSE;
    ReserveMemory(goOn);
    if (goOn != TRUE) return kExitStartFailed;
    CreateListSpace();
    FillMenuTables();
    CheckEnvironment(start.AdapterFlags, goOn);
    if (goOn != TRUE) return kExitStartFailed;
    int segment = 0, blockStart = 0, blockStop = 0, halfStart = 0, halfStop = 0;
    components::TBINIT(segment, blockStart, blockStop, halfStart, halfStop);
    // Set before DrawMainMenu, which fills the background pattern only when this is 0xB800.
    start.ScreenSegment = uint16_t(segment);
    ClearLeftovers();
    // A relocation or deletion that a kill or crash cut short is put right.
    PutRightInterruptedMoves("", CentredNotice);
    DrawMainMenu();
    // HighlightMainItem reads this entry number, and must follow DrawMainMenu, which clears the
    // screen.
    menus.MainHighlight = 1;
    HighlightMainItem();
    return MainLoop();
}

}  // namespace lanterna
