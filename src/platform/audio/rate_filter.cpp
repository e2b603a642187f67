/*
 * Converts mono float samples from one rate to another through a libsoxr stream, whose handle
 * State owns and frees.
 */
#include "platform/audio/rate_filter.h"

#include <soxr.h>

namespace platform::audio {

struct RateFilter::State {
    soxr_t soxr = nullptr;
    ~State() {
        if (soxr) soxr_delete(soxr);
    }
};

RateFilter::RateFilter(std::unique_ptr<State> state) : state_(std::move(state)) {}

RateFilter::~RateFilter() = default;

std::unique_ptr<RateFilter> RateFilter::create(double in_rate, double out_rate,
                                               std::string& error) {
    soxr_error_t err = nullptr;
    soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    soxr_quality_spec_t q = soxr_quality_spec(SOXR_HQ, 0);
    auto state = std::make_unique<State>();
    state->soxr = soxr_create(in_rate, out_rate, 1, &err, &io, &q, nullptr);
    // A handle that arrives together with an error is freed by State's destructor on return.
    if (!state->soxr || err) {
        error = std::string("resampler: ") + (err ? err : "cannot be created");
        return nullptr;
    }
    return std::unique_ptr<RateFilter>(new RateFilter(std::move(state)));
}

bool RateFilter::process(const float* in, size_t n, size_t& used, float* out, size_t room,
                         size_t& made) {
    used = made = 0;
    // soxr returns a null error on success. `used` can stay below `n` when `out` fills up, so the
    // caller passes the rest again, as Resampler::run does.
    return soxr_process(state_->soxr, in, n, &used, out, room, &made) == nullptr;
}

}  // namespace platform::audio
