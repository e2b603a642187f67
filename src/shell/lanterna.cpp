#include "components/basic.h"
#include "shell/main_menu.h"
#include "shell/startup.h"
#include "state/state.h"

namespace lanterna {

int Lanterna() {
    State& s = state();
    int goOn = FALSE;
    ReserveMemory(goOn);
    if (goOn != TRUE) return kExitStartFailed;
    CreateListSpace();
    FillMenuTables();
    CheckEnvironment(s.AdapterFlags, goOn);
    if (goOn != TRUE) return kExitStartFailed;
    int segment = 0, blockStart = 0, blockStop = 0, halfStart = 0, halfStop = 0;
    TBINIT(segment, blockStart, blockStop, halfStart, halfStop);
    s.ScreenSegment = uint16_t(segment);
    DrawMainMenu();
    s.MainHighlight = 1;
    HighlightMainItem();
    return MainLoop();
}

}  // namespace lanterna
