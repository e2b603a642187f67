// The two-tone buzz shared by ERRBUZZ and the field editor: about 896 Hz
// (divisor 1331), then about 752 Hz (divisor 1587), each held for the given
// time; the speaker control bits are restored afterwards.
#pragma once

namespace components {

void two_tone_buzz(double highSeconds, double lowSeconds);

}  // namespace components
