/*
 * Asks the reorganise actions' slide number and shows the help line for it. Field width, help text
 * and accepted range all come from LastSlide + 1, so LastSlide must belong to the current tray
 * beforehand.
 */
#include <string>

#include "app/input_field.h"
#include "app/two_tone_beep.h"
#include "components/basic.h"
#include "components/toolkit.h"
#include "platform/basic/basic_text.h"
#include "platform/machine/machine.h"
#include "setup/reorganize.h"
#include "show_files/current_show.h"

namespace lanterna {

int SlideNumberWidth(int slides) {
    if (slides < 10) return 1;
    if (slides < 100) return 2;
    return slides == 1000 ? 4 : 3;
}

void ReorganizeHelpLine() {
    const int slides = current_show().LastSlide + 1;
    const int w = SlideNumberWidth(slides);
    // str puts a blank before a positive number, so the text ahead of it ends without one.
    components::PRINTAT("Enter a Number between 1 and" + platform::basic::str(slides) +
                            " then Press [Enter].   Press [Esc] to Abort.",
                        0, 25, w == 3 ? 3 : 4, 14);
}

int AskReorganizeNumber(int row, int column) {
    const int slides = current_show().LastSlide + 1;
    const std::string templ(size_t(SlideNumberWidth(slides)), '_');
    for (;;) {
        std::string answer;
        int scan = 0, character = 0;
        InputField(templ, answer, row, column, 14, scan, character);
        // Has to come before the test for an empty answer, which would ask again.
        if (character == 27 || platform::pc().quit_requested()) return -1;
        if (answer.empty()) continue;
        const double value = platform::basic::val(answer);
        // A value such as 9E9 becomes 0 instead of reaching cint, and 0 then fails the range test.
        const int n = value > -2000 && value < 2000 ? platform::basic::cint(value) : 0;
        if (n >= 1 && n <= slides) return n;
        TwoToneBeep();
    }
}

}  // namespace lanterna
