// Band-limits a stream of speaker levels to a sink's rate.
//
// Input: one value per input sample, the share of that sample's time the
// speaker was on (0 or 1 for a one-bit stream). A RateFilter (libsoxr,
// high quality, on the desktop) brings it to the sink's rate, so tones above the output's
// Nyquist frequency are filtered out instead of aliasing; a DC-blocking
// high-pass follows, so a held level is silence and a tone starts and
// stops without a click.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/dc_blocker.h"
#include "platform/audio/rate_filter.h"
#include "platform/audio/sink.h"

namespace platform::audio {

class Resampler {
public:
    // Nullptr (and `error` set) when the filter refuses the rates.
    static std::unique_ptr<Resampler> create(double in_rate, SampleSink& sink, std::string& error);
    ~Resampler();
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    // Levels 0 ... 1 at the input rate. False when the sink failed.
    bool push(const float* levels, size_t n);
    // `n` samples of one held level. Once the output has settled on that
    // level, whole output samples of silence go straight to the sink
    // (exact when the input rate is a whole multiple of the output rate).
    bool hold(float level, uint64_t n);
    // Lets the last level ring out, fades the last few milliseconds to
    // zero and finishes the sink. Nothing may be pushed afterwards.
    bool finish();

    double in_rate() const { return in_rate_; }
    int out_rate() const { return sink_.rate(); }
    uint64_t samples_in() const { return samples_in_; }

    // Output amplitude of a full-on level before the DC blocker.
    static constexpr float kGain = 0.8f;

private:
    Resampler(double in_rate, SampleSink& sink, std::unique_ptr<RateFilter> filter);
    bool run(const float* in, size_t n, std::vector<float>* keep);
    bool emit(float* out, size_t n, std::vector<float>* keep);

    double in_rate_;
    SampleSink& sink_;
    std::unique_ptr<RateFilter> filter_;
    DcBlocker dc_;
    std::vector<float> out_;
    std::vector<float> held_;   // a block of one level, for hold()
    std::vector<float> zeros_;  // a block of silence
    uint64_t samples_in_ = 0;
    uint64_t ratio_ = 0;  // input samples per output sample when whole, else 0
    float last_level_ = 0;
    uint64_t run_ = 0;     // input samples of last_level_ held in a row
    uint64_t settle_ = 0;  // held samples after which the output is silent
    bool ok_ = true;
    bool finished_ = false;
};

}  // namespace platform::audio
