#include <string>

#include "components/basic.h"
#include "components/disk.h"
#include "components/services.h"
#include "components/toolkit.h"
#include "platform/basic/basic_text.h"
#include "setup/reorganize.h"
#include "setup/show_files.h"
#include "state/state.h"

namespace lanterna {

namespace {

// Entry d leaves the colour file; the rest keep their order.
void RemoveColour(int d) {
    State& s = state();
    if (components::EXIST(s.ShowName + ".CLR") != TRUE) return;
    ReadSlideColours();
    s.SlideColours.resize(size_t(s.LastSlide) + 2, kDefaultColour);
    s.SlideColours.erase(s.SlideColours.begin() + d);
    --s.LastSlide;  // the file is written for the slides that remain
    WriteSlideColours(ColourForm::padded);
    ++s.LastSlide;
}

}  // namespace

int DeleteSlideFiles(int d) {
    State& s = state();
    int result = 0;
    components::FILEDEL(SlideFileName(d) + '\0', result);
    if (result == 0) {
        for (int k = d; k <= s.LastSlide; ++k) {
            int renamed = 0;
            components::FILEREN(NumberedFileName(s.ShowName, k) + '\0', NumberedFileName(s.ShowName, k - 1) + '\0',
                                renamed);
        }
        RemoveColour(d);
        --s.LastSlide;
    }
    if (s.LastSlide < 0) {
        // The only slide is gone: the show is closed. Its tray record
        // already holds LastSlide 0 and is left as it is.
        s.LastSlide = 0;
        components::FILEDEL(s.ShowName + ".CLR" + '\0', result);
        s.ShowName.clear();
        s.RenumberedShowName.clear();
        return FALSE;
    }
    WriteLastSlide();
    return TRUE;
}

int DeleteSlide() {
    using components::PRINTAT;
    State& s = state();
    const int w = SlideNumberWidth(s.LastSlide + 1);
    components::DRAWBOX(7, 3, 15, 0, 22, 32, 24, 49 + w);
    PRINTAT("Delete Slide #" + std::string(size_t(w), '_'), 0, 23, 34, 12);
    ReorganizeHelpLine();
    const int d = AskReorganizeNumber(23, 48);
    if (d < 0) {
        s.DeleteLoop = FALSE;
        return TRUE;
    }
    s.DeleteLoop = TRUE;
    PRINTAT("Deleting Slide " + std::to_string(d), 0, 23, 34, 14);
    return DeleteSlideFiles(d);
}

}  // namespace lanterna
