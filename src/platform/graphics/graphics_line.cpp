// Graphics: lines and boxes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"

namespace platform {

// The classic card's Bresenham line from (x1, y1) to (x2, y2), both ends
// included: it runs from the upper end down (from the second point when
// both lie on one row), stepping along the longer axis with the error
// starting at half that length, so ties fall the same way as on the card.
// Pixel i of the walk is computed directly, which lets a line that leaves
// the screen visit only its on-screen stretch of the longer axis.
void Graphics::draw_line(int x1, int y1, int x2, int y2, int c) {
    if (y2 <= y1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
    // a: the longer axis, b: the shorter one.
    const int a0 = steep ? y1 : x1, a1 = steep ? y2 : x2;
    const int b0 = steep ? x1 : y1, b1 = steep ? x2 : y2;
    const int64_t len = std::abs(a1 - a0), rise = std::abs(b1 - b0);
    const int sa = a1 >= a0 ? 1 : -1, sb = b1 >= b0 ? 1 : -1;
    const int64_t err0 = len / 2;
    const int a_limit = steep ? height() - 1 : width() - 1;

    // Steps i in [0, len] whose longer-axis coordinate a0 + sa * i is on screen.
    int64_t lo = sa > 0 ? -int64_t(a0) : int64_t(a0) - a_limit;
    int64_t hi = sa > 0 ? int64_t(a_limit) - a0 : int64_t(a0);
    lo = std::max<int64_t>(lo, 0);
    hi = std::min<int64_t>(hi, len);
    for (int64_t i = lo; i <= hi; ++i) {
        // Steps taken along the shorter axis after i steps along the longer.
        const int64_t n = i * rise - err0;
        const int64_t k = n <= 0 ? 0 : (n + len - 1) / len;
        const int a = a0 + sa * int(i), b = b0 + sb * int(k);
        if (steep)
            plot(b, a, c);
        else
            plot(a, b, c);
    }
}

GfxError Graphics::line(int x1, int y1, int x2, int y2, int colour) {
    if (!active()) return GfxError::illegal_function_call;
    if (!coord_ok(x1) || !coord_ok(y1) || !coord_ok(x2) || !coord_ok(y2)) return GfxError::overflow;
    int c = 0;
    if (!resolve(colour, c)) return GfxError::illegal_function_call;
    draw_line(x1, y1, x2, y2, c);
    current_ = {x2, y2};
    return GfxError::ok;
}

GfxError Graphics::line_to(int x, int y, int colour) {
    return line(current_.x, current_.y, x, y, colour);
}

GfxError Graphics::box(int x1, int y1, int x2, int y2, int colour, bool filled) {
    if (!active()) return GfxError::illegal_function_call;
    if (!coord_ok(x1) || !coord_ok(y1) || !coord_ok(x2) || !coord_ok(y2)) return GfxError::overflow;
    int c = 0;
    if (!resolve(colour, c)) return GfxError::illegal_function_call;
    int left = std::min(x1, x2), right = std::max(x1, x2);
    int top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (filled) {
        int l = std::max(left, 0), r = std::min(right, width() - 1);
        int t = std::max(top, 0), b = std::min(bottom, height() - 1);
        for (int y = t; y <= b; ++y)
            for (int x = l; x <= r; ++x) raw_set(x, y, c);
    } else {
        draw_line(left, top, right, top, c);
        draw_line(left, bottom, right, bottom, c);
        draw_line(left, top, left, bottom, c);
        draw_line(right, top, right, bottom, c);
    }
    current_ = {x2, y2};
    return GfxError::ok;
}

}  // namespace platform
