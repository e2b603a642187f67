#include "platform/machine/host_sleep.h"

#include <chrono>
#include <thread>

namespace platform {

// The desktop's front ends wait for their events themselves; a plain
// sleep here is never woken early.
void host_sleep(double seconds, bool) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void host_wake() {}

}  // namespace platform
