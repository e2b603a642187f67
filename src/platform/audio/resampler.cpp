#include "platform/audio/resampler.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {

namespace {
constexpr size_t kHeldBlock = 4096;
// Time a held level needs until the rate filter and the DC blocker have
// both come to rest (the blocker's time constant is 20 ms).
constexpr double kSettleSeconds = 0.4;
// Ring-out and fade at the end.
constexpr double kTailSeconds = 0.1;
constexpr double kFadeSeconds = 0.01;
}  // namespace

std::unique_ptr<Resampler> Resampler::create(double in_rate, SampleSink& sink, std::string& error) {
    auto filter = RateFilter::create(in_rate, sink.rate(), error);
    if (!filter) return nullptr;
    return std::unique_ptr<Resampler>(new Resampler(in_rate, sink, std::move(filter)));
}

Resampler::Resampler(double in_rate, SampleSink& sink, std::unique_ptr<RateFilter> filter)
    : in_rate_(in_rate), sink_(sink), filter_(std::move(filter)), dc_(sink.rate()) {
    double r = in_rate / sink.rate();
    if (r >= 1 && std::floor(r) == r) ratio_ = uint64_t(r);
    settle_ = uint64_t(kSettleSeconds * in_rate);
}

Resampler::~Resampler() = default;

// Works in place. Samples kept for finish() still pass through dc_, so its state runs on unbroken
// into the tail.
bool Resampler::emit(float* out, size_t n, std::vector<float>* keep) {
    for (size_t i = 0; i < n; ++i) out[i] = dc_(out[i] * kGain);
    if (keep) {
        keep->insert(keep->end(), out, out + n);
        return true;
    }
    if (n && !sink_.write(out, n)) ok_ = false;
    return ok_;
}

bool Resampler::run(const float* in, size_t n, std::vector<float>* keep) {
    double ratio = sink_.rate() / in_rate_;
    size_t want = size_t(std::ceil(double(n) * ratio)) + 256;
    if (out_.size() < want) out_.resize(want);
    while (n > 0) {
        size_t idone = 0, odone = 0;
        if (!filter_->process(in, n, idone, out_.data(), out_.size(), odone)) return ok_ = false;
        emit(out_.data(), odone, keep);
        in += idone;
        n -= idone;
        samples_in_ += idone;
    }
    return ok_;
}

bool Resampler::push(const float* levels, size_t n) {
    if (finished_ || n == 0) return ok_;
    last_level_ = levels[n - 1];
    // A block's trailing run of equal levels isn't counted, so a following hold() waits the full
    // settling time.
    run_ = 0;
    return run(levels, n, nullptr);
}

bool Resampler::hold(float level, uint64_t n) {
    if (finished_) return ok_;
    if (level != last_level_) {
        last_level_ = level;
        run_ = 0;
    }
    if (held_.size() != kHeldBlock || held_[0] != level) held_.assign(kHeldBlock, level);
    while (n > 0 && ok_) {
        // Only whole output samples are skipped. With ratio_ 4 and n 10, two zeros are written for
        // 8 inputs and the last 2 go through the filter.
        if (ratio_ && run_ >= settle_ && n >= ratio_) {
            // Settled: the output is silent; skip the filter, keeping the
            // input and output counts in step.
            uint64_t outs = n / ratio_;
            // The blocker misses the skipped samples, so it is given the scaled level that emit()
            // would have fed it.
            dc_.settle(level * kGain);
            if (zeros_.size() != kHeldBlock) zeros_.assign(kHeldBlock, 0.0f);
            while (outs > 0 && ok_) {
                size_t k = size_t(std::min<uint64_t>(outs, zeros_.size()));
                if (!sink_.write(zeros_.data(), k)) ok_ = false;
                outs -= k;
                n -= k * ratio_;
                samples_in_ += k * ratio_;
                run_ += k * ratio_;
            }
            continue;
        }
        uint64_t k = std::min<uint64_t>(n, kHeldBlock);
        // Ends the filtered stretch just past the settling point: with settle_ 76,800 and run_
        // 73,728, k is at most 3076 instead of 4096, and silence can start sooner.
        if (ratio_ && run_ < settle_) k = std::min<uint64_t>(k, settle_ - run_ + ratio_);
        run(held_.data(), size_t(k), nullptr);
        n -= k;
        run_ += k;
    }
    return ok_;
}

bool Resampler::finish() {
    if (finished_) return ok_;
    // Ring out on the last level (the filter's delay and the DC blocker's
    // decay), then fade the end so the file or device stops without a step.
    std::vector<float> tail;
    // The tail is collected rather than written because the fade is placed by its end, known only
    // once all of it is rendered.
    uint64_t n = uint64_t(kTailSeconds * in_rate_);
    std::vector<float> level(kHeldBlock, last_level_);
    while (n > 0) {
        size_t k = size_t(std::min<uint64_t>(n, kHeldBlock));
        run(level.data(), k, &tail);
        n -= k;
    }
    size_t fade = std::min(tail.size(), size_t(kFadeSeconds * sink_.rate()));
    // At 48 kHz the fade spans 480 samples, with factors falling from 1 to 1/480. A shorter tail
    // is faded over its whole length.
    for (size_t i = 0; i < fade; ++i) tail[tail.size() - fade + i] *= float(fade - i) / float(fade);
    if (!tail.empty() && !sink_.write(tail.data(), tail.size())) ok_ = false;
    finished_ = true;
    sink_.finish();
    return ok_;
}

}  // namespace platform::audio
