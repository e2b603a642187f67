// The PC speaker as a level stream: timer channel 2's square wave of
// 1,193,180 / divisor Hz while both gate bits of port 61h are set, the
// speaker data bit's level otherwise. Rendered in machine time at a fixed
// input rate, each sample being the share of its time the speaker was on
// (exact edges, so the stream itself hardly aliases), into a Resampler.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/resampler.h"
#include "platform/machine/machine.h"

namespace platform::audio {

class SpeakerRenderer {
public:
    // Starts at machine time `start` with the given divisor and gate bits.
    SpeakerRenderer(Resampler& out, double start, uint16_t divisor, uint8_t gate);

    // Renders up to the change's time with the state before it, then
    // takes the new state. A change earlier than what has already been
    // rendered takes effect at once.
    void change(const SpeakerChange& c);
    // Renders the current state up to machine time `t`.
    void render_until(double t);

    double rendered_until() const { return start_ + (double(whole_) + frac_) / rate_; }
    uint16_t divisor() const { return divisor_; }
    uint8_t gate() const { return gate_; }

private:
    double frequency() const { return kPitClock / (divisor_ ? divisor_ : 65536); }
    bool oscillating() const;
    float held_level() const;
    // Share of on-time between sample offsets a and b of the current sample.
    double area(double a, double b);
    void emit(float v);
    void send();

    Resampler& out_;
    double rate_;
    double start_;
    double nyquist_;
    uint64_t whole_ = 0;  // whole samples rendered since start_
    double frac_ = 0;     // part of the current sample rendered
    double area_ = 0;     // on-time within that part, in samples
    uint16_t divisor_;
    uint8_t gate_;
    double phase_ = 0;  // square wave phase in cycles, 0 ... 1 (on in the first half)
    std::vector<float> pending_;
};

}  // namespace platform::audio
