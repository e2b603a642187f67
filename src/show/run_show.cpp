/*
 * Runs one show from a fresh state through the opening and the slide loop, then brings back the
 * text screen.
 */
#include "show/run_show.h"

#include "platform/basic/basic_screen.h"
#include "show/show_parts.h"
#include "show/show_state.h"
#include "show_files/show_files.h"

namespace lanterna {

void RunShow() {
    ShowState& s = show_state();
    const int showNumber = s.ShowNumber;  // the one value kept from the last show
    s = ShowState{};
    s.ShowNumber = showNumber;

    OpenShow();
    SlideScreen();
    // Comes after OpenShow, whose tray record sets LastSlide and with it how many colours are
    // read.
    ReadSlideColours();
    RunSlideLoop();

    // The last picture stays until a key comes, unless the user has already quit.
    if (s.QuitShow != TRUE) WaitShowKey();
    TextScreen();
    platform::screen_color(7, 0, 0);
}

}  // namespace lanterna
