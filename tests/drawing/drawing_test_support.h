// Screens for the drawing tests: a 320 x 200 four-colour screen on a
// machine of its own, and whole pictures compared pixel for pixel.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"

namespace drawtest {

struct Screen {
    platform::Machine m;
    platform::Graphics g{m};
    Screen() { g.screen(platform::VideoMode::cga320); }
};

// Every pixel of the screen, row by row.
inline std::vector<int> pixels(const platform::Graphics& g) {
    std::vector<int> p;
    p.reserve(size_t(g.width()) * size_t(g.height()));
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x) p.push_back(g.point(x, y));
    return p;
}

// Equal pictures; otherwise the first few pixels that differ.
inline ::testing::AssertionResult same_picture(const platform::Graphics& got,
                                               const platform::Graphics& want) {
    const std::vector<int> a = pixels(got), b = pixels(want);
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "screens of different sizes";
    std::string diff;
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        if (++n <= 12)
            diff += " (" + std::to_string(i % size_t(got.width())) + "," +
                    std::to_string(i / size_t(got.width())) + "): " + std::to_string(a[i]) +
                    " not " + std::to_string(b[i]);
    }
    if (n == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << n << " pixels differ:" << diff;
}

// Draws art on g with (left, top) as its corner: '.' leaves a pixel as it
// is, a digit sets that colour.
inline void paint_art(platform::Graphics& g, int left, int top,
                      const std::vector<std::string>& art) {
    for (size_t r = 0; r < art.size(); ++r)
        for (size_t c = 0; c < art[r].size(); ++c)
            if (art[r][c] >= '0' && art[r][c] <= '3')
                g.pset(left + int(c), top + int(r), art[r][c] - '0');
}

}  // namespace drawtest
