// Graphics: lines and boxes.
#include "platform/graphics/graphics.h"

#include <algorithm>
#include <cstdlib>

#include "platform/machine/machine.h"

namespace platform {

// Bresenham from (x1, y1) to (x2, y2), both ends included; pixels off the
// screen are skipped. Coordinates are within 16 bits, so the walk is short.
void Graphics::draw_line(int x1, int y1, int x2, int y2, int c) {
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot(x1, y1, c);
        if (x1 == x2 && y1 == y2) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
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
