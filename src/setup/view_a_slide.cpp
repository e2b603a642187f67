/*
 * Asks for a slide number in a small box and shows that slide until a key is pressed. ViewLoop is
 * left TRUE after a slide and FALSE after a negative answer.
 */
#include <string>

#include "app/menu_positions.h"
#include "components/basic.h"
#include "components/toolkit.h"
#include "setup/reorganize.h"
#include "setup/view_slide.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"

namespace lanterna {

int ViewASlide() {
    CurrentShow& show = current_show();
    MenuPositions& menus = menu_positions();
    const int w = SlideNumberWidth(show.LastSlide + 1);
    components::DRAWBOX(7, 3, 15, 0, 22, 32, 24, 49 + w);
    // The 13 characters of the prompt fill columns 34 to 46, so the blanks start at 47, where the
    // number is asked for.
    components::PRINTAT(" View Slide #" + std::string(size_t(w), '_'), 0, 23, 34, 12);
    ReorganizeHelpLine();
    const int v = AskReorganizeNumber(23, 47);
    if (v < 0) {
        menus.ViewLoop = FALSE;
        return TRUE;
    }
    menus.ViewLoop = TRUE;
    ViewSlide(SlideFileName(v), v, TRUE);
    return TRUE;
}

}  // namespace lanterna
