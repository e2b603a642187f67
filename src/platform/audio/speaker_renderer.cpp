#include "platform/audio/speaker_renderer.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {

namespace {
// On-time of a square wave (on for the first half of each cycle) from
// phase 0 to phase p, in cycles.
double on_time(double p) {
    double whole = std::floor(p);
    return whole * 0.5 + std::min(p - whole, 0.5);
}
}  // namespace

SpeakerRenderer::SpeakerRenderer(Resampler& out, double start, uint16_t divisor, uint8_t gate)
    : out_(out), rate_(out.in_rate()), start_(start), divisor_(divisor), gate_(gate & 3) {
    // The resampler's output Nyquist frequency: a tone above it is never
    // heard, so it is rendered as its mean level.
    nyquist_ = out.out_rate() / 2.0;
}

bool SpeakerRenderer::oscillating() const { return gate_ == 3 && frequency() < nyquist_; }

float SpeakerRenderer::held_level() const {
    if (gate_ == 3) return 0.5f;  // an ultrasonic square wave: its mean
    return (gate_ & 2) ? 1.0f : 0.0f;
}

double SpeakerRenderer::area(double a, double b) {
    double len = b - a;
    if (!oscillating()) {
        if (gate_ == 3) phase_ = std::fmod(phase_ + len * frequency() / rate_, 1.0);
        return held_level() * len;
    }
    double step = frequency() / rate_;  // cycles per sample
    double dp = len * step;
    double on = on_time(phase_ + dp) - on_time(phase_);
    phase_ += dp;
    phase_ -= std::floor(phase_);
    return on / step;
}

void SpeakerRenderer::emit(float v) {
    pending_.push_back(v);
    if (pending_.size() >= 4096) send();
}

void SpeakerRenderer::send() {
    if (pending_.empty()) return;
    out_.push(pending_.data(), pending_.size());
    pending_.clear();
}

void SpeakerRenderer::render_until(double t) {
    double target = (t - start_) * rate_ - double(whole_);  // in samples from the current one
    if (target <= frac_) return;
    // Finish the sample in progress.
    if (frac_ > 0) {
        double end = std::min(target, 1.0);
        area_ += area(frac_, end);
        frac_ = end;
        if (frac_ < 1.0) return;
        emit(float(area_));
        ++whole_;
        target -= 1.0;
        frac_ = area_ = 0;
    }
    auto whole = uint64_t(std::floor(target));
    if (!oscillating() && whole > 0) {
        send();
        if (gate_ == 3) phase_ = std::fmod(phase_ + double(whole) * frequency() / rate_, 1.0);
        out_.hold(held_level(), whole);
        whole_ += whole;
    } else {
        for (uint64_t i = 0; i < whole; ++i) emit(float(area(0.0, 1.0)));
        whole_ += whole;
    }
    send();
    double rest = target - double(whole);
    if (rest > 0) {
        area_ = area(0.0, rest);
        frac_ = rest;
    }
}

void SpeakerRenderer::change(const SpeakerChange& c) {
    render_until(c.t);
    bool was_on = gate_ == 3;
    divisor_ = c.divisor;
    gate_ = c.gate & 3;
    // Opening the timer gate restarts the count: the wave begins on.
    if (gate_ == 3 && !was_on) phase_ = 0;
}

}  // namespace platform::audio
