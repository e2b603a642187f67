// The sounds a test listens for in the machine's speaker log.
#pragma once

#include <cstdint>

#include "platform/machine/machine.h"

namespace test_support {

// Timer divisors of the first tone of the two-tone beep (899 Hz) and of the
// error buzz.
inline constexpr uint16_t kBeepDivisor = 1327;
inline constexpr uint16_t kBuzzDivisor = 1331;

// The times a tone of this divisor began.
inline int ToneStarts(const platform::Machine& m, uint16_t divisor) {
    int n = 0;
    uint16_t last = 0;
    for (const auto& c : m.speaker_log()) {
        if (c.divisor == divisor && last != divisor) ++n;
        last = c.divisor;
    }
    return n;
}

}  // namespace test_support
