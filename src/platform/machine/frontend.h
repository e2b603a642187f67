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
    // Give the host's terminal or audio device back for a while (another
    // program is about to run in the foreground) and take it again.
    virtual void suspend(Machine&) {}
    virtual void resume(Machine&) {}
};

}  // namespace platform
