// How long a front end's idle wait may last, for the terminal and the
// window alike (header only, so the window needs no terminal library).
//
// Nothing the program can see changes between two ticks of the machine's
// clock unless a key comes; and a program that polls only the keyboard
// sees nothing change until a key comes. So:
//
// - Right after a wait the next idle calls return at once while they
//   follow each other closely (at most kPasses of them, each within
//   kPassGap of the one before): the program then polls everything it
//   watches, the clock among them, before it waits again, and sees every
//   tick.
// - An idle call that comes from any poll but a key poll shows that the
//   program reads the clock (or a port). For kClockMemory after that, a
//   wait ends just after the clock's next tick; otherwise it may last
//   kLongestWait, so a program waiting at a menu costs a wake-up a second
//   (besides what the front end itself has due: a change to show, a blink
//   phase).
//
// The machine's time of day follows the host's steady clock from open()
// on, which gives the moments of the ticks.
#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>

#include "platform/machine/machine.h"

namespace platform {

class IdlePacer {
public:
    static constexpr int kPasses = 256;
    static constexpr double kPassGap = 1e-3;
    static constexpr double kClockMemory = 2.0;
    static constexpr double kLongestWait = 1.0;
    // A wait for a tick ends this much after it, so that the program sees
    // the tick count changed.
    static constexpr double kPastTick = 1e-4;

    static double host_seconds() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    // Learns the machine's time of day (a polling read: call it before
    // the front end is attached).
    void open(Machine& m) { tod_offset_ = m.time_of_day() - host_seconds(); }

    // Called first in every idle call: true when this one is to return at
    // once.
    bool pass(const Machine& m) {
        const double now = host_seconds();
        if (m.keyboard_last_polled() != m.now()) clock_read_ = now;
        const bool close = now - last_call_ <= kPassGap;
        last_call_ = now;
        if (passes_ > 0 && close) {
            --passes_;
            return true;
        }
        passes_ = 0;
        return false;
    }
    // After a wait (or a return without one, which ends the passes too).
    void waited() {
        passes_ = kPasses;
        last_call_ = host_seconds();
    }

    // The longest the wait may last, in seconds.
    double longest_wait() const {
        return host_seconds() - clock_read_ <= kClockMemory ? until_tick(1) : kLongestWait;
    }
    // Seconds until just after the next tick whose number is a multiple
    // of `every`.
    double until_tick(int every) const {
        const double t = host_seconds() + tod_offset_;
        const double next = (std::floor(tick_at(t) / every) + 1) * every;
        return next / kTicksPerSecond - t + kPastTick;
    }
    // The number of ticks of the machine's clock so far today.
    int64_t tick() const { return int64_t(tick_at(host_seconds() + tod_offset_)); }

private:
    static double tick_at(double tod) { return std::floor(tod * kTicksPerSecond); }

    double tod_offset_ = 0;     // the machine's time of day minus the host's steady clock
    double clock_read_ = -1e9;  // host time of the last idle call from a poll of the clock
    double last_call_ = -1e9;   // host time of the last idle call
    int passes_ = 0;
};

}  // namespace platform
