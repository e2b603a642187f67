// The frames a front end presented: a hash of each distinct picture (the
// video memory on show, the mode and the colour-select register) with the
// machine time it was presented at, so that a test can tell how an
// animation reached the screen.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class Machine;

struct PresentedFrame {
    double t = 0;       // machine time (Machine::now)
    uint64_t hash = 0;  // FrameLog::hash of the picture
};

class FrameLog {
public:
    // The hash of what the screen of `m` shows now.
    static uint64_t hash(const Machine& m);
    // Notes the screen of `m` as presented now. A picture equal to the one
    // noted last is not noted again; gives whether it was noted. The hash
    // is brought up to date by the words that changed since the last note.
    bool note(const Machine& m);
    // The frames noted, oldest first; a long run keeps only its recent part.
    const std::vector<PresentedFrame>& frames() const { return frames_; }
    void clear() { frames_.clear(); }

private:
    // A copy of a video memory as last noted, and the sum its hash is made of.
    struct Seen {
        std::vector<uint8_t> copy;
        uint64_t sum = 0;
        uint64_t update(std::span<const uint8_t> now);
    };
    std::vector<PresentedFrame> frames_;
    Seen cga_, mono_;
};

}  // namespace platform
