// The band-limiting filter under the Resampler: a stream of samples at one
// rate made into a stream at another, frequencies above the output's
// Nyquist frequency removed. On the desktop it is libsoxr (high quality);
// in the browser a windowed-sinc polyphase filter of our own
// (rate_filter_web.cpp).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace platform::audio {

class RateFilter {
public:
    // Nullptr (and `error` set) when the rates are refused.
    static std::unique_ptr<RateFilter> create(double in_rate, double out_rate, std::string& error);
    ~RateFilter();
    RateFilter(const RateFilter&) = delete;
    RateFilter& operator=(const RateFilter&) = delete;

    // Takes up to `n` input samples and gives up to `room` output samples;
    // `used` and `made` tell how many. False when the filter failed.
    bool process(const float* in, size_t n, size_t& used, float* out, size_t room, size_t& made);

    struct State;

private:
    explicit RateFilter(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace platform::audio
