#include <string>

#include "components/basic.h"
#include "components/toolkit.h"
#include "setup/reorganize.h"
#include "setup/show_files.h"
#include "setup/view_slide.h"
#include "state/state.h"

namespace lanterna {

int ViewASlide() {
    State& s = state();
    const int w = SlideNumberWidth(s.LastSlide + 1);
    components::DRAWBOX(7, 3, 15, 0, 22, 32, 24, 49 + w);
    components::PRINTAT(" View Slide #" + std::string(size_t(w), '_'), 0, 23, 34, 12);
    ReorganizeHelpLine();
    const int v = AskReorganizeNumber(23, 47);
    if (v < 0) {
        s.ViewLoop = FALSE;
        return TRUE;
    }
    s.ViewLoop = TRUE;
    ViewSlide(SlideFileName(v), v, TRUE);
    return TRUE;
}

}  // namespace lanterna
