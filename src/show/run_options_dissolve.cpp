/*
 * Switches the shared DissolveOn option, which ShowSlide reads for each slide, and reports the new
 * state in a box.
 */
#include "app/run_options.h"
#include "app/startup_facts.h"
#include "components/toolkit.h"
#include "show/run_menu.h"

namespace lanterna {

void ToggleDissolve() {
    RunOptions& run = run_options();
    StartupFacts& start = startup();
    // A value other than TRUE counts as off, so the switch turns it on.
    run.DissolveOn = run.DissolveOn == TRUE ? FALSE : TRUE;
    const int attr = start.ScreenSegment == 0xB800 ? 49 : 112;
    components::DRAWBOX(attr, 2, attr, 0, 13, 29, 17, 58);
    components::PRINTAT(std::string("Dissolve") + (run.DissolveOn == TRUE ? " ON " : " OFF"), 0, 15,
                        38, attr);
    components::WAITSECS(1);
}

}  // namespace lanterna
