// First-order DC-blocking high-pass: y[n] = x[n] - x[n-1] + r * y[n-1].
// A held level fades to silence; the corner sits well below the lowest
// note, so tones pass unchanged.
#pragma once

#include <cmath>

namespace platform::audio {

class DcBlocker {
public:
    explicit DcBlocker(double rate, double corner_hz = 8.0)
        : r_(float(std::exp(-2.0 * 3.14159265358979 * corner_hz / rate))) {}

    float operator()(float x) {
        if (!primed_) {  // start from the first level, not from a step
            prev_x_ = x;
            primed_ = true;
        }
        y_ = x - prev_x_ + r_ * y_;
        prev_x_ = x;
        return y_;
    }
    // Take a settled state on a held level `x` (output exactly 0).
    void settle(float x) {
        prev_x_ = x;
        y_ = 0;
        primed_ = true;
    }
    float last_output() const { return y_; }

private:
    float r_;
    float prev_x_ = 0;
    float y_ = 0;
    bool primed_ = false;
};

}  // namespace platform::audio
