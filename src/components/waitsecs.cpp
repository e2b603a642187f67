#include "components/toolkit.h"
#include "platform/machine/machine.h"

namespace components {

// Busy-waits n whole seconds of ticks: 18 a second, plus one for every
// five seconds. The wait is measured as ticks elapsed since the start, so
// it also ends when the count restarts at midnight.
void WAITSECS(int seconds) {
    uint32_t n = uint16_t(seconds);
    uint32_t ticks = n < 5 ? n * 18 : n * 18 + n / 5;
    platform::Machine& m = platform::pc();
    uint32_t start = m.ticks();
    for (;;) {
        uint32_t now = m.ticks();
        uint32_t elapsed = now >= start ? now - start : now + platform::kTicksPerDay - start;
        if (elapsed >= ticks) return;
    }
}

}  // namespace components
