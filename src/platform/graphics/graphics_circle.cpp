// Graphics: circles, ellipses and arcs, with the pixels of the classic
// colour card's CIRCLE statement.
//
// Aspect exactly 1 walks a midpoint circle, one octant at a time; any other
// aspect walks a midpoint ellipse, one quadrant at a time. An arc keeps, in
// the eighth (or quarter) of the outline where it starts and where it ends,
// only the points past its start and short of its end, measured along the
// walk's running coordinate; the sectors in between are drawn whole.
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/basic/basic_text.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"

namespace platform {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * kPi;
// Angles a hair beyond 2pi (rounding of the caller's arithmetic) still count.
constexpr double kAngleSlack = 1e-9;

bool angle_ok(const std::optional<double>& a) {
    return !a || (std::isfinite(*a) && std::abs(*a) <= kTwoPi + kAngleSlack);
}

// Halves go to the even neighbour, as the interpreter's arithmetic rounds.
int round_even(double v) { return int(basic::round_half_even(v)); }

// The eighth of the outline an angle (>= 0) falls in: (k pi/4, (k+1) pi/4]
// is octant k, with 0 itself in octant 0.
int octant_of(double a) {
    int octant = 0;
    for (double limit = kPi / 4; a > limit && octant < 7; limit += kPi / 4) ++octant;
    return octant;
}

// A point of the walk within its sector: the running coordinate y and the
// other one, x (circles compare y only and leave x at 0).
struct Key {
    int y = 0;
    int x = 0;
};

// Whether `a` lies further counter-clockwise than `b` in `sector`: even
// sectors are walked counter-clockwise with y growing, odd ones the other
// way round.
bool further(int sector, Key a, Key b) {
    if (sector % 2 == 0) return a.y != b.y ? a.y > b.y : a.x < b.x;
    return a.y != b.y ? a.y < b.y : a.x > b.x;
}

// Which points of the outline an arc keeps.
struct Arc {
    bool whole = true;
    int s0 = 0, s1 = 0;  // sectors of the start and the end
    Key k0, k1;          // where in them the arc starts and ends

    bool keeps(int sector, Key k) const {
        if (whole) return true;
        const bool ordered = s0 < s1 || (s0 == s1 && !further(s0, k0, k1));
        if (ordered ? (sector < s0 || sector > s1) : (sector > s1 && sector < s0)) return false;
        const bool before = sector == s0 && further(s0, k0, k);
        const bool after = sector == s1 && further(s1, k, k1);
        if (s0 != s1) return !before && !after;
        if (sector != s0) return true;
        return ordered ? !(before || after) : !(before && after);
    }
};

// Offsets of the point (x, y) of octant 0's walk mirrored into `octant`
// (screen y grows downwards).
GfxPoint octant_point(int octant, int x, int y) {
    switch (octant) {
    case 0: return {x, -y};
    case 1: return {y, -x};
    case 2: return {-y, -x};
    case 3: return {-x, -y};
    case 4: return {-x, y};
    case 5: return {-y, x};
    case 6: return {y, x};
    default: return {x, y};
    }
}

GfxPoint quadrant_point(int quadrant, int x, int y) {
    switch (quadrant) {
    case 0: return {x, -y};
    case 1: return {-x, -y};
    case 2: return {-x, y};
    default: return {x, y};
    }
}

// One end of an arc: its angle as given and where it falls on the outline.
struct ArcEnd {
    double angle = 0;
    int octant = 0;
    int cx = 0, cy = 0;  // |rx cos|, |ry sin| of the angle, rounded

    ArcEnd(double a, int rx, int ry) : angle(a), octant(octant_of(std::abs(a))) {
        cx = std::abs(round_even(rx * std::cos(a)));
        cy = std::abs(round_even(ry * std::sin(a)));
    }
    // The running coordinate of the circle walk at this end: y near the x
    // axis, the mirrored x near the y axis.
    int circle_coord() const {
        return (octant == 0 || octant == 3 || octant == 4 || octant == 7) ? cy : cx;
    }
    bool radius_line() const { return angle < 0; }
};

}  // namespace

GfxError Graphics::circle(int x, int y, int r, int colour, std::optional<double> start,
                          std::optional<double> end, std::optional<double> aspect) {
    if (!active()) return GfxError::illegal_function_call;
    if (!coord_ok(x) || !coord_ok(y) || !coord_ok(r)) return GfxError::overflow;
    int c = 0;
    if (!resolve(colour, c) || r < 0 || !angle_ok(start) || !angle_ok(end))
        return GfxError::illegal_function_call;
    const double a = aspect ? *aspect : default_aspect();
    if (!std::isfinite(a) || a <= 0) return GfxError::illegal_function_call;

    // r is the longer radius: along x below aspect 1, along y above it.
    int rx = r, ry = r;
    if (a < 1) ry = round_even(r * a);
    if (a > 1) rx = round_even(r / a);

    // An arc given by one angle only runs from 0 or up to 2pi.
    const bool is_arc = start || end;
    const ArcEnd from(start.value_or(0.0), rx, ry), to(end.value_or(kTwoPi), rx, ry);
    auto put = [&](GfxPoint p) { plot(x + p.x, y + p.y, c); };

    if (a == 1) {
        Arc arc{!is_arc, from.octant, to.octant, {from.circle_coord(), 0}, {to.circle_coord(), 0}};
        // x of the walk where its y meets each end, for the radius lines.
        int x0 = -1, x1 = -1;
        int px = r, py = 0, err = 1 - r;
        while (px >= py) {
            for (int o = 0; o < 8; ++o)
                if (arc.keeps(o, {py, 0})) put(octant_point(o, px, py));
            if (py == arc.k0.y) x0 = px;
            if (py == arc.k1.y) x1 = px;
            ++py;
            if (err < 0) {
                err += 2 * py + 1;
            } else {
                --px;
                err += 2 * (py - px + 1);
            }
        }
        // An end beyond the walk's last step lies on the diagonal's far side.
        auto at = [&](int found, int coord) {
            return found >= 0 ? found
                              : round_even(std::sqrt(
                                    std::max(0.0, double(r) * r - double(coord) * coord)));
        };
        auto radius_line = [&](const ArcEnd& e, int found) {
            GfxPoint p = octant_point(e.octant, at(found, e.circle_coord()), e.circle_coord());
            draw_line(x, y, x + p.x, y + p.y, c);
        };
        if (is_arc && from.radius_line()) radius_line(from, x0);
        if (is_arc && to.radius_line()) radius_line(to, x1);
    } else {
        Arc arc{!is_arc, from.octant / 2, to.octant / 2, {from.cy, from.cx}, {to.cy, to.cx}};
        // Midpoint ellipse with 64-bit error terms (radii up to 32767).
        const int64_t rx2 = int64_t(rx) * rx, ry2 = int64_t(ry) * ry;
        int64_t dx = (1 - 2 * int64_t(rx)) * ry2, dy = rx2, err = dx + dy;
        int px = rx, py = 0;
        for (;;) {
            for (int q = 0; q < 4; ++q)
                if (arc.keeps(q, {py, px})) put(quadrant_point(q, px, py));
            const int64_t e2 = 2 * err;
            if (e2 <= dy) {
                ++py;
                dy += 2 * rx2;
                err += dy;
            }
            if (e2 >= dx || e2 > dy) {
                --px;
                dx += 2 * ry2;
                err += dx;
            }
            if (px < 0) break;
        }
        // A tall thin ellipse leaves the walk short of its tips.
        for (; py < ry; ++py) {
            if (arc.keeps(0, {py, 0}) || arc.keeps(1, {py, 0})) put({0, -py});
            if (arc.keeps(2, {py, 0}) || arc.keeps(3, {py, 0})) put({0, py});
        }
        auto radius_line = [&](const ArcEnd& e) {
            GfxPoint p = quadrant_point(e.octant / 2, e.cx, e.cy);
            draw_line(x, y, x + p.x, y + p.y, c);
        };
        if (is_arc && from.radius_line()) radius_line(from);
        if (is_arc && to.radius_line()) radius_line(to);
    }

    current_ = {x, y};
    return GfxError::ok;
}

}  // namespace platform
