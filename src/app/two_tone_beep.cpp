/*
 * Sounds two pitches in turn, changing the frequency while the speaker stays on, and switches it
 * off at the end.
 */
#include "app/two_tone_beep.h"

#include "components/services.h"

namespace lanterna {

void TwoToneBeep() {
    components::SPKFREQ(899.0f);
    components::SPKON();
    components::TICKDELY(6);
    components::SPKFREQ(759.0f);
    components::TICKDELY(6);
    components::SPKOFF();
}

}  // namespace lanterna
