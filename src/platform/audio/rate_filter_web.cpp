// The browser's rate filter (libsoxr is not built for it): a windowed-sinc
// low-pass evaluated at each output sample's position in the input, from
// a table of kPhases sub-sample phases (the nearest taken; a whole ratio
// needs only the one). The cut-off sits at 0.45 of the output rate, the
// Kaiser window (beta 10) over 32 output samples each side makes the
// transition about 0.1 of the output rate wide (flat to 0.40, below about
// -95 dB from 0.50), and each phase is normalised to unit gain, so a held
// level comes out exactly. bench/rate_filter_compare measures it against
// libsoxr.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/rate_filter.h"

namespace platform::audio {

namespace {

constexpr int kPhases = 1024;
constexpr double kHalfWidth = 32.0;  // output samples on each side
constexpr double kCutoff = 0.45;     // of the output rate
constexpr double kBeta = 10.0;

double bessel_i0(double x) {
    double sum = 1, term = 1;
    for (int k = 1; k < 40; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}

}  // namespace

struct RateFilter::State {
    double step = 1;           // input samples per output sample
    int taps = 0;              // taps per phase
    int reach = 0;             // input samples before and after the centre
    int phases = 1;            // kPhases, or 1 for a whole ratio
    std::vector<float> table;  // phases x taps
    std::vector<float> history;
    double position = 0;  // of the next output, in history samples
};

RateFilter::RateFilter(std::unique_ptr<State> state) : state_(std::move(state)) {}

RateFilter::~RateFilter() = default;

std::unique_ptr<RateFilter> RateFilter::create(double in_rate, double out_rate,
                                               std::string& error) {
    if (!(in_rate > 0) || !(out_rate > 0)) {
        error = "resampler: the rates must be positive";
        return nullptr;
    }
    auto s = std::make_unique<State>();
    s->step = in_rate / out_rate;
    // Widen the kernel with the input's rate when decimating; keep it at
    // the input's own resolution when interpolating.
    const double scale = std::max(1.0, s->step);
    const double fc = kCutoff / scale;  // cycles per input sample
    s->reach = int(std::ceil(kHalfWidth * scale));
    s->taps = 2 * s->reach + 1;
    s->phases = std::floor(s->step) == s->step ? 1 : kPhases;
    s->table.assign(size_t(s->phases) * size_t(s->taps), 0.0f);
    const double half = kHalfWidth * scale;
    const double i0b = bessel_i0(kBeta);
    for (int p = 0; p < s->phases; ++p) {
        // The output sits `frac` input samples after tap `reach`.
        const double frac = double(p) / s->phases;
        double sum = 0;
        std::vector<double> h(size_t(s->taps));
        for (int k = 0; k < s->taps; ++k) {
            const double t = double(k - s->reach) - frac;
            const double x = 2 * fc * t;
            const double sinc = x == 0 ? 1.0 : std::sin(M_PI * x) / (M_PI * x);
            const double r = t / half;
            const double w = std::abs(r) >= 1 ? 0.0 : bessel_i0(kBeta * std::sqrt(1 - r * r)) / i0b;
            h[size_t(k)] = sinc * w;
            sum += h[size_t(k)];
        }
        for (int k = 0; k < s->taps; ++k)
            s->table[size_t(p) * size_t(s->taps) + size_t(k)] = float(h[size_t(k)] / sum);
    }
    // The first output is centred on the first input: silence before it.
    s->history.assign(size_t(s->reach), 0.0f);
    s->position = s->reach;
    return std::unique_ptr<RateFilter>(new RateFilter(std::move(s)));
}

bool RateFilter::process(const float* in, size_t n, size_t& used, float* out, size_t room,
                         size_t& made) {
    State& s = *state_;
    s.history.insert(s.history.end(), in, in + n);
    used = n;
    made = 0;
    const size_t taps = size_t(s.taps);
    while (made < room) {
        const double centre = std::floor(s.position);
        const size_t first = size_t(centre) - size_t(s.reach);
        if (first + taps > s.history.size()) break;
        const size_t p =
            std::min(size_t(std::lround((s.position - centre) * s.phases)), size_t(s.phases));
        // The phase past the last is the first of the next input sample.
        const size_t from = p == size_t(s.phases) ? first + 1 : first;
        const float* x = s.history.data() + from;
        const float* h = s.table.data() + (p % size_t(s.phases)) * taps;
        if (from + taps > s.history.size()) break;
        float y = 0;
        for (size_t k = 0; k < taps; ++k) y += x[k] * h[k];
        out[made++] = y;
        s.position += s.step;
    }
    // Drop the input no later output needs.
    const double keep_from = std::floor(s.position) - s.reach;
    if (keep_from > 4096) {
        const size_t drop = size_t(keep_from);
        s.history.erase(s.history.begin(), s.history.begin() + std::ptrdiff_t(drop));
        s.position -= double(drop);
    }
    return true;
}

}  // namespace platform::audio
