#include "shell/two_tone_beep.h"

#include "components/services.h"

namespace lanterna {

// The control byte (SPKON) comes before the first tone: a timer chip
// waits for a new divisor after it.
void TwoToneBeep() {
    components::SPKON();
    components::SPKFREQ(899.0f);
    components::TICKDELY(6);
    components::SPKFREQ(759.0f);
    components::TICKDELY(6);
    components::SPKOFF();
}

}  // namespace lanterna
