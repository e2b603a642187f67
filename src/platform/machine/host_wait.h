// Letting host time pass. On the desktop a wait sleeps; in the browser the
// page is given back to the browser meanwhile (a sleep there would freeze
// it), so that it can draw, take keys and play sound.
//
// Work that must go on while the program waits (the browser's audio
// output, fed from the program's own thread) is registered as a wait
// task: it runs before every wait and bounds how long the wait may last.
#pragma once

#include <functional>

namespace platform {

// Lets `seconds` of host time pass.
void host_wait(double seconds);
// The same, but ends as soon as a host event (a key) has come.
void host_wait_for_event(double seconds);
// Ends the host_wait_for_event() in progress (called when a key comes).
void wake_host_wait();

// A task returns the longest the wait may last after it, in seconds
// (a large number when it has nothing due).
using WaitTask = std::function<double()>;
int add_wait_task(WaitTask task);
void remove_wait_task(int id);

// The player run inside this process (the browser) is asked to stop
// (Ctrl+C): its paced output stops waiting and fails, so that it ends
// quickly.
void set_guest_stop(bool on);
bool guest_stop_requested();

}  // namespace platform
