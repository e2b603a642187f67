// Measuring rendered sound in tests: rising zero crossings and the tones
// they make up.
#pragma once

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/audio/wav_file.h"

namespace sound_measure {

struct Sound {
    std::vector<float> samples;
    int rate = 0;
};

inline Sound load(const std::string& path) {
    Sound s;
    std::string error;
    platform::audio::read_wav(path, s.samples, s.rate, error);
    return s;
}

// Times (seconds) of the rising zero crossings, interpolated between samples.
inline std::vector<double> rising_crossings(const Sound& s, double min_level = 0.02) {
    std::vector<double> t;
    // Hysteresis: a crossing counts once the signal has been below -min_level.
    bool armed = false;
    for (size_t i = 1; i < s.samples.size(); ++i) {
        float a = s.samples[i - 1], b = s.samples[i];
        if (b < -min_level) armed = true;
        if (armed && a < 0 && b >= 0) {
            double frac = a / double(a - b);
            t.push_back((double(i - 1) + frac) / s.rate);
            armed = false;
        }
    }
    return t;
}

// A run of crossings whose periods stay within 3% of each other.
struct Tone {
    double start = 0;  // first crossing
    double end = 0;    // last crossing plus one period
    double frequency = 0;
};

inline std::vector<Tone> tones(const Sound& s, double min_seconds = 0.03) {
    std::vector<double> c = rising_crossings(s);
    std::vector<Tone> out;
    size_t i = 0;
    while (i + 1 < c.size()) {
        size_t j = i + 1;
        double p0 = c[i + 1] - c[i];
        while (j + 1 < c.size() && std::abs((c[j + 1] - c[j]) - p0) < 0.03 * p0) ++j;
        double len = c[j] - c[i];
        if (len >= min_seconds && j > i + 2) {
            Tone t;
            t.frequency = double(j - i) / len;
            t.start = c[i];
            t.end = c[j] + 1.0 / t.frequency;
            out.push_back(t);
        }
        i = j;
    }
    return out;
}

inline double rms(const Sound& s, double from, double to) {
    size_t a = size_t(std::max(0.0, from) * s.rate),
           b = std::min(s.samples.size(), size_t(to * s.rate));
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(s.samples[i]) * s.samples[i];
    return b > a ? std::sqrt(sum / double(b - a)) : 0.0;
}

inline double peak(const Sound& s, double from, double to) {
    size_t a = size_t(std::max(0.0, from) * s.rate),
           b = std::min(s.samples.size(), size_t(to * s.rate));
    double m = 0;
    for (size_t i = a; i < b; ++i) m = std::max(m, double(std::abs(s.samples[i])));
    return m;
}

}  // namespace sound_measure
