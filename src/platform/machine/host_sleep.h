// The host's plain wait under host_wait(): a sleep on the desktop, a
// timer promise in the browser. `wakeable`: wake_host_wait() ends it.
#pragma once

namespace platform {

void host_sleep(double seconds, bool wakeable);
void host_wake();

}  // namespace platform
