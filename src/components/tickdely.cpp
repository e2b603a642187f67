#include "components/services.h"
#include "platform/machine/machine.h"

namespace components {

// Waits until the tick count has moved on by `ticks`. The elapsed count is
// taken modulo a day, so a wait that runs over midnight still ends.
void TICKDELY(double ticks) {
    platform::Machine& m = platform::pc();
    const uint32_t start = m.ticks();
    for (;;) {
        uint32_t now = m.ticks();
        uint32_t elapsed = now >= start ? now - start : now + platform::kTicksPerDay - start;
        if (double(elapsed) >= ticks) return;
    }
}

}  // namespace components
