// The browser's rate filter (src/platform/audio/rate_filter_web.cpp, a
// windowed-sinc polyphase filter of our own) against libsoxr's high
// quality on the same tones: one-bit square waves as the player and the
// speaker make them, brought to 48 kHz by both. Prints, per tone, how far
// the two outputs differ below 19 kHz (the difference's level below the
// tone's, after lining up their delays), the part of the output above
// 20 kHz, and the
// time per output sample, next to the targets: within -60 dB of soxr,
// and no slower than 2 us a sample (about 10% of a core at 48 kHz).
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <soxr.h>
#include <string>
#include <vector>

#include "platform/audio/rate_filter.h"

namespace {

using platform::audio::RateFilter;

constexpr double kOut = 48000;

std::vector<float> square(double rate, double hz, double seconds) {
    std::vector<float> v(size_t(rate * seconds));
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = std::fmod(double(i) * hz / rate, 1.0) < 0.5 ? 1.0f : 0.0f;
    return v;
}

std::vector<float> with_ours(const std::vector<float>& in, double rate, double& ns) {
    std::string error;
    auto f = RateFilter::create(rate, kOut, error);
    std::vector<float> out(size_t(double(in.size()) * kOut / rate) + 64);
    size_t used = 0, made = 0;
    const auto t0 = std::chrono::steady_clock::now();
    f->process(in.data(), in.size(), used, out.data(), out.size(), made);
    ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() /
         double(made);
    out.resize(made);
    return out;
}

std::vector<float> with_soxr(const std::vector<float>& in, double rate, double& ns) {
    soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    soxr_quality_spec_t q = soxr_quality_spec(SOXR_HQ, 0);
    soxr_error_t err = nullptr;
    soxr_t s = soxr_create(rate, kOut, 1, &err, &io, &q, nullptr);
    std::vector<float> out(size_t(double(in.size()) * kOut / rate) + 64);
    size_t idone = 0, odone = 0;
    const auto t0 = std::chrono::steady_clock::now();
    soxr_process(s, in.data(), in.size(), &idone, out.data(), out.size(), &odone);
    ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() /
         double(odone);
    soxr_delete(s);
    out.resize(odone);
    return out;
}

// The signal below 19 kHz (a windowed-sinc low-pass of 255 taps), where
// the two filters both pass everything: they differ by design in the
// band from there to the output's Nyquist frequency.
std::vector<float> audible(const std::vector<float>& v) {
    constexpr int kReach = 127;
    std::vector<double> h(2 * kReach + 1);
    double sum = 0;
    for (int k = -kReach; k <= kReach; ++k) {
        const double x = 2 * 19000.0 / kOut * k;
        const double r = double(k) / (kReach + 1);
        const double w =
            0.42 + 0.5 * std::cos(M_PI * r) + 0.08 * std::cos(2 * M_PI * r);  // Blackman
        h[size_t(k + kReach)] = (k == 0 ? 1.0 : std::sin(M_PI * x) / (M_PI * x)) * w;
        sum += h[size_t(k + kReach)];
    }
    std::vector<float> out(v.size(), 0.0f);
    for (size_t i = kReach; i + kReach < v.size(); ++i) {
        double y = 0;
        for (int k = -kReach; k <= kReach; ++k) y += v[size_t(long(i) + k)] * h[size_t(k + kReach)];
        out[i] = float(y / sum);
    }
    return out;
}

// The level of the difference below the level of `a`, in dB, at the best
// delay of b against a (whole samples), over the middle of the signals,
// both without their mean.
double difference_db(std::vector<float> a, std::vector<float> b) {
    for (auto* v : {&a, &b}) {
        double mean = 0;
        for (float x : *v) mean += x;
        mean /= double(v->size());
        for (float& x : *v) x = float(x - mean);
    }
    double best = 1e9;
    const size_t from = 4800, to = std::min(a.size(), b.size()) - 4800;
    for (int lag = -64; lag <= 64; ++lag) {
        double e = 0, d = 0;
        for (size_t i = from; i < to; ++i) {
            const double x = a[i], y = b[size_t(long(i) + lag)];
            e += x * x;
            d += (x - y) * (x - y);
        }
        best = std::min(best, 10 * std::log10(d / e));
    }
    return best;
}

// The share of the signal's energy above 20 kHz, in dB (a plain DFT of a
// stretch of 4800 samples, without its mean).
double above_20k_db(const std::vector<float>& v) {
    const size_t n = 4800, at = 9600;
    double mean = 0;
    for (size_t i = 0; i < n; ++i) mean += v[at + i];
    mean /= double(n);
    double all = 0, high = 0;
    for (size_t k = 1; k < n / 2; ++k) {
        std::complex<double> s = 0;
        for (size_t i = 0; i < n; ++i)
            s += (v[at + i] - mean) * std::polar(1.0, -2 * M_PI * double(k * i) / double(n));
        const double p = std::norm(s);
        all += p;
        if (double(k) * kOut / double(n) > 20000) high += p;
    }
    return 10 * std::log10(high / all + 1e-30);
}

}  // namespace

int main() {
    struct Tone {
        const char* what;
        double rate, hz;
    };
    const Tone tones[] = {
        {"player, 3 voices, 440 Hz", 196608, 440},
        {"player, 3 voices, 2637 Hz", 196608, 2637},
        {"player, 2 voices, 1760 Hz", 131072, 1760},
        {"speaker (4 x 48 kHz), 1000 Hz", 192000, 1000},
    };
    bool ok = true;
    for (const Tone& t : tones) {
        const auto in = square(t.rate, t.hz, 1.0);
        double ns_ours = 0, ns_soxr = 0;
        const auto ours = with_ours(in, t.rate, ns_ours);
        const auto theirs = with_soxr(in, t.rate, ns_soxr);
        const double diff = difference_db(audible(theirs), audible(ours));
        std::printf(
            "%-32s difference from soxr %6.1f dB (target <= -60), above 20 kHz: ours %6.1f dB, "
            "soxr %6.1f dB; %5.0f ns a sample (soxr %4.0f; target <= 2000)\n",
            t.what, diff, above_20k_db(ours), above_20k_db(theirs), ns_ours, ns_soxr);
        ok = ok && diff <= -60 && ns_ours <= 2000;
    }
    return ok ? 0 : 1;
}
