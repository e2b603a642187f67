// Graphics: circles, ellipses and arcs.
#include "platform/graphics/graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/machine/machine.h"

namespace platform {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Angles a hair beyond 2pi (rounding of the caller's arithmetic) still count.
constexpr double kAngleSlack = 1e-9;

bool angle_ok(const std::optional<double>& a) {
    return !a || (std::isfinite(*a) && std::abs(*a) <= kTwoPi + kAngleSlack);
}

// Which points of the ellipse an arc keeps: angle in [0, 2pi) measured on
// the ellipse scaled back to a circle, counter-clockwise from +x.
struct ArcFilter {
    bool whole = true;
    double from = 0, to = kTwoPi;

    bool keeps(double theta) const {
        if (whole) return true;
        if (theta < 0) theta += kTwoPi;
        if (from <= to)
            return (theta >= from - kAngleSlack && theta <= to + kAngleSlack) ||
                   (theta + kTwoPi >= from - kAngleSlack && theta + kTwoPi <= to + kAngleSlack);
        return theta >= from - kAngleSlack || theta <= to + kAngleSlack;
    }
};

}  // namespace

GfxError Graphics::circle(int x, int y, int r, int colour, std::optional<double> start,
                          std::optional<double> end, std::optional<double> aspect) {
    if (!active()) return GfxError::illegal_function_call;
    if (!coord_ok(x) || !coord_ok(y) || !coord_ok(r)) return GfxError::overflow;
    int c = 0;
    if (!resolve(colour, c) || r < 0 || !angle_ok(start) || !angle_ok(end))
        return GfxError::illegal_function_call;
    double a = aspect ? *aspect : default_aspect();
    if (!std::isfinite(a) || a <= 0) return GfxError::illegal_function_call;

    // r is the longer radius: along x below aspect 1, along y from 1 on.
    int rx = r, ry = r;
    if (a < 1)
        ry = int(std::lround(r * a));
    else
        rx = int(std::lround(r / a));

    ArcFilter arc;
    if (start || end) {
        arc.whole = false;
        arc.from = start ? std::abs(*start) : 0.0;
        arc.to = end ? std::abs(*end) : kTwoPi;
    }
    auto theta = [&](int dx, int dy) {  // dy grows downwards on the screen
        double nx = rx ? double(dx) / rx : double(dx);
        double ny = ry ? double(-dy) / ry : double(-dy);
        return std::atan2(ny, nx);
    };
    auto emit = [&](int dx, int dy) {
        if (arc.keeps(theta(dx, dy))) plot(x + dx, y + dy, c);
    };

    if (rx == 0 || ry == 0) {
        // Degenerate ellipse: a segment along the one radius left.
        for (int dx = -rx; dx <= rx; ++dx) emit(dx, 0);
        for (int dy = -ry; dy <= ry; ++dy) emit(0, dy);
    } else {
        // Every column and every row of the ellipse gets its points, so the
        // outline has no gaps and is symmetric about both axes.
        for (int dx = -rx; dx <= rx; ++dx) {
            double t = double(dx) / rx;
            int dy = int(std::lround(ry * std::sqrt(std::max(0.0, 1 - t * t))));
            emit(dx, -dy);
            emit(dx, dy);
        }
        for (int dy = -ry; dy <= ry; ++dy) {
            double t = double(dy) / ry;
            int dx = int(std::lround(rx * std::sqrt(std::max(0.0, 1 - t * t))));
            emit(-dx, dy);
            emit(dx, dy);
        }
    }

    // A negative angle joins that end of the arc to the centre.
    auto radius_line = [&](double angle) {
        int ex = x + int(std::lround(rx * std::cos(-angle)));
        int ey = y - int(std::lround(ry * std::sin(-angle)));
        draw_line(x, y, ex, ey, c);
    };
    if (start && *start < 0) radius_line(*start);
    if (end && *end < 0) radius_line(*end);

    current_ = {x, y};
    return GfxError::ok;
}

}  // namespace platform
