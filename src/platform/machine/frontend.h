// What a front end does for the machine: show it, feed it keys, let time
// pass while the program waits.
#pragma once

namespace platform {

class Machine;

class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    // The program has polled without result for a while: present the screen
    // if it changed (at most 60 times a second), gather host events (keys,
    // resizes, window close) and wait for the next one for about a
    // millisecond. A simulated clock advances here instead of sleeping.
    virtual void idle(Machine& m) = 0;
    // Present now if the screen changed (called before long blocking work,
    // such as running another program).
    virtual void present(Machine& m) = 0;

    // Another program (the player, its output sent to the null device)
    // runs for a while: suspend() before it starts, resume() once it has
    // ended. Meanwhile the program's picture stays up, the audio device is
    // given back, and the host's events go to aside(); keys typed then are
    // lost, as on the old machine, where the player kept the keyboard from
    // being served. Keys typed before suspend() still reach the program.
    virtual void suspend(Machine&) {}
    virtual void resume(Machine&) {}
    // Between suspend() and resume(): handles the host events waiting now,
    // without waiting for more. True when the other program is to be
    // stopped: Ctrl+C was typed, or the program itself is being ended (the
    // window closed, the terminal hung up), which then reaches the program
    // after resume().
    virtual bool aside(Machine&) { return false; }
    // A descriptor that becomes readable when aside() has host events to
    // handle, or -1. aside() is also called a few times a second without.
    virtual int aside_fd() const { return -1; }
};

}  // namespace platform
