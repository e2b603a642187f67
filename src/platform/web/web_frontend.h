// The browser front end: the machine's screen on the page's
// <canvas id="screen">, whose backing store is the picture itself
// (640 x 200, render_picture) shown at 4:3 by the page's style; the page's
// keyboard events as PC keys with the held Shift, Ctrl and Alt and the
// lock states the browser reports.
//
// The page's script (page/pre.js) queues the keyboard events and wakes
// the wait; idle() takes them, presents what changed (at most 60 times a
// second, and a blink phase every five ticks while something blinks) and
// then waits as the window does (IdlePacer), in a wait that gives the
// page back to the browser (host_wait_for_event), never in a busy loop.
//
// For the browser tests the page can see the PC code of each key it gave
// (Module.lanternaKeyLog, once it is set to []) and ask for the picture at
// a program time after its next key (Module.lanternaShotAt = {seconds,
// resolve}), as the headless script's `shot NAME at SECONDS` takes it.
//
// While the player runs (suspend to resume) the picture stays, keys are
// dropped and Ctrl+C asks for the player to be stopped.
//
// The page never calls into the module while the program waits (its stack
// is put away then, and a call would run over it): it queues its requests,
// which idle() serves (set_page_job).
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine/frontend.h"
#include "platform/machine/idle_pacer.h"
#include "platform/video/screen_state.h"

namespace platform {

class Font;
class Machine;

// Work the page asks of the program (an import of pictures), done by the
// front end while the program waits: between the program's steps, on its
// own stack. The page's text in, the answer out.
using PageJob = std::string (*)(const std::string& request);
void set_page_job(PageJob job);

class WebFrontEnd : public FrontEnd {
public:
    // Turns on the machine's live modifiers.
    explicit WebFrontEnd(Machine& m);
    ~WebFrontEnd() override;
    WebFrontEnd(const WebFrontEnd&) = delete;
    WebFrontEnd& operator=(const WebFrontEnd&) = delete;

    void idle(Machine& m) override;
    void present(Machine& m) override;
    void suspend(Machine& m) override;
    void resume(Machine& m) override;
    bool aside(Machine& m) override;

    uint64_t frames() const { return frames_; }

private:
    // Renders the picture if the screen or the blink phase changed, and
    // shows it when due (at once with `now`).
    void update(Machine& m, bool now);
    bool blink_phase() const;
    // The picture as the canvas takes it (rgba_).
    void convert_picture();
    // Takes the page's queued keyboard events; true when Ctrl+C was one.
    bool take_keys(Machine& m, bool deliver);
    // Does the work the page asked for meanwhile.
    void serve_page();
    // Gives the page the picture it asked for at a program time after its
    // next key (Module.lanternaShotAt), once that time has come.
    void take_timed_shot(Machine& m);

    Machine* machine_;
    const Font* font_;
    ScreenWatch watch_;
    bool pending_ = false;  // a picture made and not yet shown
    std::vector<uint32_t> picture_;
    std::vector<uint32_t> rgba_;  // the canvas's bytes: R, G, B, 255
    static constexpr std::chrono::microseconds kFrameInterval{16667};
    static constexpr int kBlinkTicks = 5;
    std::chrono::steady_clock::time_point last_present_{};
    IdlePacer pacer_;
    uint64_t frames_ = 0;
    bool aside_ = false;
    int host_locks_ = -1;    // kb1 lock bits the browser last reported
    double shot_from_ = -1;  // machine time of the key a timed shot counts from
};

}  // namespace platform
