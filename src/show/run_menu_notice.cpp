/*
 * Draws a boxed two-line notice, beeps between the two lines and holds it for the given seconds;
 * the show-name notice only fixes the first line, so both kinds share one box and timing.
 */
#include "components/toolkit.h"
#include "app/two_tone_beep.h"
#include "show/run_menu.h"

namespace lanterna {

void NotReadyNotice(const std::string& first, int firstColumn, const std::string& second,
                    int secondColumn, int seconds) {
    components::DRAWBOX(7, 2, 15, 0, 13, 22, 18, 62);
    components::PRINTAT(first, 0, 15, firstColumn, 15);
    TwoToneBeep();
    components::PRINTAT(second, 0, 16, secondColumn, 15);
    components::WAITSECS(seconds);
}

void ShowNameNotice(const std::string& second, int secondColumn, int seconds) {
    NotReadyNotice("You Must Designate the Show Name", 27, second, secondColumn, seconds);
}

}  // namespace lanterna
