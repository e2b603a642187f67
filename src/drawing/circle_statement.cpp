// The CIRCLE statement of a screen object's text: its five forms read from
// the text, then drawn.
#include <algorithm>
#include <cmath>

#include "drawing/basic_text.h"
#include "drawing/draw_object.h"
#include "platform/basic/basic_text.h"

namespace lanterna::drawing {

namespace {

constexpr size_t npos = std::string_view::npos;
constexpr int kStandardColour = 3;

// The text from `at` on (empty when `at` lies past the end).
std::string_view from(std::string_view s, size_t at) {
    return at >= s.size() ? std::string_view{} : s.substr(at);
}

// Reads the numbers of one statement, keeping the first error met.
class Fields {
public:
    DrawError error = DrawError::none;

    void fail(DrawError e) {
        if (error == DrawError::none) error = e;
    }
    int word(std::string_view s) {
        const std::optional<int> v = WholeWord(platform::basic::val(s));
        if (!v) fail(DrawError::overflow);
        return v.value_or(0);
    }
    double real(std::string_view s) {
        const double v = platform::basic::val(s);
        if (!std::isfinite(v)) fail(DrawError::overflow);
        return std::isfinite(v) ? v : 0.0;
    }
    // "ypixels/xpixels", each part read as 0 taking its default.
    double aspect(std::string_view s) {
        const size_t slash = s.find('/');
        int ay = word(s.substr(0, std::min(slash, s.size())));
        int ax = word(slash == npos ? std::string_view{} : s.substr(slash + 1));
        if (ay == 0) ay = 5;
        if (ax == 0) ax = 6;
        return double(ay) / double(ax);
    }
    int colour(std::string_view s) {
        int c = word(s);
        if (c == 0) c = 2;
        if (c < 0 || c > 255) fail(DrawError::out_of_range);
        return c;
    }
    // "s,e[,a]": the arc's angles and its aspect, 5/6 when left out.
    void arc(std::string_view s, CircleCall& call) {
        const size_t comma = s.find(',');
        if (comma == npos) return fail(DrawError::bad_circle);
        call.start = real(s.substr(0, comma));
        s = s.substr(comma + 1);
        const size_t next = s.find(',');
        call.end = real(s.substr(0, std::min(next, s.size())));
        if (next != npos) call.aspect = aspect(s.substr(next + 1));
    }
};

}  // namespace

CircleRead ReadCircle(std::string_view c) {
    CircleRead out;
    CircleCall& call = out.call;
    Fields f;
    c = TrimLeft(from(c, 6));  // past "CIRCLE"
    if (const size_t step = FindNoCase(c, "STEP"); step != npos) {
        // STEP and the one character after it, normally a blank.
        call.step = true;
        c = TrimLeft(from(c, step + 5));
    }
    // "(x,y)": x from the second character up to the first ",".
    const size_t comma = c.find(',');
    if (comma == npos || comma == 0) return {call, DrawError::bad_circle};
    call.x = f.word(c.substr(1, comma - 1));
    c = c.substr(comma + 1);
    const size_t paren = c.find(')');
    if (paren == npos) return {call, DrawError::bad_circle};
    call.y = f.word(c.substr(0, paren));
    c = from(c, paren + 2);  // past ")" and the "," after it

    const size_t after_r = c.find(',');
    call.r = f.word(c.substr(0, std::min(after_r, c.size())));
    if (after_r != npos) {
        c = c.substr(after_r);
        if (const size_t e = c.find(",,,,"); e != npos) {
            call.form = 'e';
            call.colour = kStandardColour;
            call.aspect = f.aspect(c.substr(e + 4));
        } else if (const size_t d = c.find(",,"); d != npos) {
            call.form = 'd';
            call.colour = kStandardColour;
            f.arc(c.substr(d + 2), call);
        } else {
            c = c.substr(1);
            const size_t next = c.find(',');
            call.form = next == npos ? 'b' : 'c';
            call.colour = f.colour(c.substr(0, std::min(next, c.size())));
            if (next != npos) f.arc(c.substr(next + 1), call);
        }
    }
    if (call.r < 0) f.fail(DrawError::out_of_range);
    out.error = f.error;
    return out;
}

DrawOutcome DrawCircle(platform::Graphics& g, std::string_view statement, DrawPen& pen) {
    const CircleRead read = ReadCircle(statement);
    if (read.error != DrawError::none) return {read.error, 0};
    const CircleCall& call = read.call;
    int x = call.x, y = call.y;
    if (call.step) {
        const std::optional<int> sx = WholeWord(double(g.current().x) + x);
        const std::optional<int> sy = WholeWord(double(g.current().y) + y);
        if (!sx || !sy) return {DrawError::overflow, 0};
        x = *sx;
        y = *sy;
    }
    const platform::GfxError e =
        g.circle(x, y, call.r, call.colour, call.start, call.end, call.aspect);
    if (e != platform::GfxError::ok) return {DrawError::graphics, 0, e};
    pen.colour = call.colour & 3;
    return {};
}

}  // namespace lanterna::drawing
