#include "setup/slide_colour.h"

#include "app/input_field.h"
#include "app/menu_positions.h"
#include "app/notice.h"
#include "app/two_tone_beep.h"
#include "components/toolkit.h"
#include "platform/basic/basic_text.h"
#include "platform/machine/machine.h"
#include "setup/setup_menu.h"
#include "setup/setup_menu_actions.h"
#include "setup/view_slide.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"

namespace lanterna {

namespace {

// Positions of the slide number: 1 up to 9 slides, 2 up to 99, 4 for 1000.
int NumberWidth(int slides) {
    if (slides < 10) return 1;
    if (slides < 100) return 2;
    return slides == 1000 ? 4 : 3;
}

// Asks for the slide number; 0 when the user gave none to use (an empty or
// out-of-range answer, after the beep for the latter), -1 after Esc.
int AskSlideNumber() {
    CurrentShow& show = current_show();
    MenuPositions& menus = menu_positions();
    std::string title, producer, date;
    // Without the record LastSlide may be another tray's; without the
    // colours a save would overwrite them with 7s. Either ends the loop:
    // back to the setup menu after the notice, not the same notice again.
    if (ReadShowTray(title, producer, date) != 0) {
        menus.ColourLoop = FALSE;
        return -1;
    }
    CloseTrayRecord();
    const int colours = LoadSlideColours();
    if (colours != 0) {
        menus.ColourLoop = FALSE;
        DiskNotice(show.ShowName + ".CLR", colours, false);
        return -1;
    }
    const int slides = show.LastSlide + 1;
    const int w = NumberWidth(slides);
    const std::string templ(size_t(w), '_');
    components::DRAWBOX(7, 3, 15, 0, 20, 33, 22, 50 + w);
    components::PRINTAT(" View Slide #" + templ, 0, 21, 35, 12);
    components::DRAWBOX(7, 3, 15, 0, 23, 1, 25, 80);
    components::PRINTAT("Enter a Number between 1 and" + platform::basic::str(slides) +
                            " then Press [Enter].   Press [Esc] to Abort.",
                        0, 24, w == 3 ? 2 : 3, 14);
    components::PRINTAT(templ, 0, 21, 48, 13);
    std::string answer;
    int scan = 0, character = 0;
    InputField(templ, answer, 21, 48, 14, scan, character);
    menus.ColourLoop = TRUE;
    if (character == 27 || platform::pc().quit_requested()) {
        menus.ColourLoop = FALSE;
        return -1;
    }
    if (answer.empty()) return 0;
    const int n = platform::basic::cint(platform::basic::val(answer));
    if (n < 1 || n > slides) {
        TwoToneBeep();
        return 0;
    }
    return n;
}

}  // namespace

// While ColourLoop stays TRUE the setup menu comes back here at once after
// the main menu is drawn again, until Esc at the slide number.
void SetSlideColour() {
    int n = 0;
    while ((n = AskSlideNumber()) == 0) {}
    if (n < 0) return;
    ViewSlide(SlideFileName(n), n, FALSE);
    ChooseSlideColour(n);
    platform::pc().set_mode(platform::pc().text_mode());
}

}  // namespace lanterna
