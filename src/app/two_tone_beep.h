#pragma once

namespace lanterna {

// The shared warning sound: 899 Hz for 6 ticks, then 759 Hz for 6 ticks.
void TwoToneBeep();

}  // namespace lanterna
