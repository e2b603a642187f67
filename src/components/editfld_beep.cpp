#include "components/buzz.h"
#include "components/editfld_detail.h"

namespace components::editfld {

// The two tones' lengths, as the busy loops took on the original machine.
void beep() { two_tone_buzz(0.033, 0.047); }

}  // namespace components::editfld
