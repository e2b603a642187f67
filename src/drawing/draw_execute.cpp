// The drawing command language: drawing a list of commands.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "drawing/draw_language.h"
#include "platform/basic/basic_text.h"

namespace lanterna::drawing {

namespace {

using platform::GfxError;
using platform::GfxPoint;

// Runs a parsed command list against the graphics object, one command after another. Commands that
// are not moves change the pen, set a one-shot prefix flag or flood-fill. Relative moves are
// computed in 64 bits, scaled, turned and added to the current point, and every target is
// range-checked before it is drawn. Position lives in the graphics object and scale, angle and
// colour in the caller's pen, so they carry over to a later call, while the prefix flags start
// afresh.
struct Step {
    int64_t x = 0, y = 0;
};

// The unit step of a direction command (screen y grows downwards).
Step unit(DrawOp op) {
    switch (op) {
    case DrawOp::up: return {0, -1};
    case DrawOp::down: return {0, 1};
    case DrawOp::left: return {-1, 0};
    case DrawOp::right: return {1, 0};
    case DrawOp::up_right: return {1, -1};
    case DrawOp::down_right: return {1, 1};
    case DrawOp::down_left: return {-1, 1};
    default: return {-1, -1};  // up_left
    }
}

// Scale: n / 4 pixels a unit, cut towards zero on each axis.
Step scaled(Step s, int scale) { return {s.x * scale / 4, s.y * scale / 4}; }

// Turns a step counter-clockwise on the screen. Quarter turns are exact;
// other angles round each axis to the nearest pixel (halves to even).
Step turned(Step s, int degrees) {
    // With y growing downwards, 90 degrees sends up (0,-4) to left (-4,0). Negative angles such as
    // -90 take the general path below.
    switch (degrees) {
    case 0:
    case 360: return s;
    case 90: return {s.y, -s.x};
    case 180: return {-s.x, -s.y};
    case 270: return {-s.y, s.x};
    default: break;
    }
    const double phi = degrees * std::numbers::pi / 180.0;
    const double sn = std::sin(phi), cs = std::cos(phi);
    const double x = double(s.x), y = double(s.y);
    // For (0,-4) at 45 degrees both sums are about -2.83, giving (-3,-3).
    return {int64_t(platform::basic::round_half_even(cs * x + sn * y)),
            int64_t(platform::basic::round_half_even(cs * y - sn * x))};
}

bool in_word(int64_t v) { return v >= -32768 && v <= 32767; }

// Relies on DrawOp listing all moves first, ending with move_to; a move added after it would be
// taken for a paint.
bool is_move(DrawOp op) { return op <= DrawOp::move_to; }

}  // namespace

DrawOutcome ExecuteDraw(platform::Graphics& g, std::span<const DrawCommand> commands,
                        DrawPen& pen) {
    bool plot = true, back = false;  // B and N wait for the next move
    for (const DrawCommand& c : commands) {
        auto failed = [&](DrawError e, GfxError gfx = GfxError::ok) {
            return DrawOutcome{e, c.offset, gfx};
        };
        if (!is_move(c.op)) {
            switch (c.op) {
            case DrawOp::blank: plot = false; break;
            case DrawOp::back: back = true; break;
            // A and TA share one field in degrees, so the later one replaces the earlier.
            case DrawOp::angle: pen.angle = 90 * c.a; break;
            case DrawOp::turn: pen.angle = c.a; break;
            case DrawOp::scale: pen.scale = c.a; break;
            case DrawOp::colour: pen.colour = c.a; break;
            default: {  // paint
                const GfxPoint at = g.current();
                if (GfxError e = g.paint(at.x, at.y, c.a, c.b); e != GfxError::ok)
                    return failed(DrawError::graphics, e);
            }
            }
            continue;
        }

        const GfxPoint from = g.current();
        Step to{c.a, c.b};
        if (c.op != DrawOp::move_to) {
            const Step raw = c.op == DrawOp::move_by ? Step{c.a, c.b}
                                                     : Step{unit(c.op).x * c.a, unit(c.op).y * c.a};
            // Scaling must come first, since its cut works on the unturned axes: R3 at scale 2 is
            // 3 * 2 / 4 = 1 pixel.
            const Step d = turned(scaled(raw, pen.scale), pen.angle);
            to = {from.x + d.x, from.y + d.y};
        }
        // Checked before narrowing to int; lines already drawn and pen changes stay.
        if (!in_word(to.x) || !in_word(to.y)) return failed(DrawError::overflow);
        const int tx = int(to.x), ty = int(to.y);
        const GfxError e = plot ? g.line(from.x, from.y, tx, ty, pen.colour) : g.move_to(tx, ty);
        if (e != GfxError::ok) return failed(DrawError::graphics, e);
        if (back) g.move_to(from.x, from.y);
        // Only a completed move clears the prefixes, so they survive commands such as C in
        // between.
        plot = true;
        back = false;
    }
    return {};
}

DrawOutcome Draw(platform::Graphics& g, std::string_view text, DrawPen& pen) {
    const ParsedDrawing parsed = ParseDraw(text);
    DrawOutcome out = ExecuteDraw(g, parsed.commands, pen);
    // A drawing failure wins over the parse error because its command stands earlier in the text.
    if (out.ok() && parsed.error != DrawError::none) out = {parsed.error, parsed.error_offset};
    return out;
}

}  // namespace lanterna::drawing
