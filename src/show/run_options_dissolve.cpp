#include "components/toolkit.h"
#include "show/run_menu.h"
#include "state/state.h"

namespace lanterna {

void ToggleDissolve() {
    State& s = state();
    s.DissolveOn = s.DissolveOn == TRUE ? FALSE : TRUE;
    const int attr = s.ScreenSegment == 0xB800 ? 49 : 112;
    components::DRAWBOX(attr, 2, attr, 0, 13, 29, 17, 58);
    components::PRINTAT(std::string("Dissolve") + (s.DissolveOn == TRUE ? " ON " : " OFF"), 0, 15, 38,
                        attr);
    components::WAITSECS(1);
}

}  // namespace lanterna
