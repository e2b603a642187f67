// The drawing command language: text to a list of commands.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <utility>

#include "drawing/draw_language.h"

namespace lanterna::drawing {

namespace {

// Numbers are 16-bit values; digits beyond are counted no further than
// needed to see that the value is out of every range.
constexpr int64_t kDigitCap = 1'000'000;
constexpr int kWordMin = -32768, kWordMax = 32767;

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // The next character that is not a blank (0 at the end), not taken.
    char peek() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }
    bool at_end() { return peek() == '\0' && pos_ >= text_.size(); }
    char take() {
        char c = peek();
        if (pos_ < text_.size()) ++pos_;
        return c;
    }
    size_t pos() { return (peek(), pos_); }

    // A number: an optional sign and digits, blanks allowed between them.
    // Without digits it is `fallback` when there is one and no sign.
    std::optional<int64_t> number(std::optional<int64_t> fallback = {}) {
        char c = peek();
        const bool signed_ = c == '+' || c == '-';
        const bool negative = c == '-';
        if (signed_) take();
        if (!std::isdigit(static_cast<unsigned char>(peek()))) {
            if (signed_) return {};
            return fallback;
        }
        int64_t v = 0;
        while (std::isdigit(static_cast<unsigned char>(peek()))) {
            v = std::min(kDigitCap, v * 10 + (take() - '0'));
        }
        return negative ? -v : v;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

DrawOp direction(char c) {
    switch (c) {
    case 'U': return DrawOp::up;
    case 'D': return DrawOp::down;
    case 'L': return DrawOp::left;
    case 'R': return DrawOp::right;
    case 'E': return DrawOp::up_right;
    case 'F': return DrawOp::down_right;
    case 'G': return DrawOp::down_left;
    default: return DrawOp::up_left;  // H
    }
}

struct Range {
    int64_t lo, hi;
};

// The commands that take one number n (1 when left out) and its range.
std::optional<std::pair<DrawOp, Range>> single_number(char c) {
    switch (c) {
    case 'U':
    case 'D':
    case 'L':
    case 'R':
    case 'E':
    case 'F':
    case 'G':
    case 'H': return std::pair{direction(c), Range{kWordMin, kWordMax}};
    case 'A': return std::pair{DrawOp::angle, Range{0, 3}};
    case 'S': return std::pair{DrawOp::scale, Range{1, 255}};
    case 'C': return std::pair{DrawOp::colour, Range{0, 3}};
    default: return {};
    }
}

}  // namespace

ParsedDrawing ParseDraw(std::string_view text) {
    ParsedDrawing out;
    Reader r(text);
    auto fail = [&](DrawError e, size_t at) {
        out.error = e;
        out.error_offset = at;
        return out;
    };
    DrawError err = DrawError::none;
    size_t err_at = 0;
    // Reads one number within the range; sets the error when it cannot.
    auto value = [&](Range range, std::optional<int64_t> fallback) -> int {
        err_at = r.pos();
        std::optional<int64_t> v = r.number(fallback);
        if (!v)
            err = DrawError::missing_number;
        else if (*v < range.lo || *v > range.hi)
            err = DrawError::out_of_range;
        return v ? int(std::clamp(*v, range.lo, range.hi)) : 0;
    };
    auto comma = [&] {
        err_at = r.pos();
        if (r.peek() == ',') {
            r.take();
            return true;
        }
        err = DrawError::missing_comma;
        return false;
    };

    while (!r.at_end()) {
        const size_t at = r.pos();
        const char c = char(std::toupper(static_cast<unsigned char>(r.take())));
        DrawCommand cmd{DrawOp::up, 0, 0, at};
        if (auto single = single_number(c)) {
            cmd.op = single->first;
            cmd.a = value(single->second, 1);
        } else if (c == 'T') {
            if (std::toupper(static_cast<unsigned char>(r.peek())) != 'A')
                return fail(DrawError::not_a_command, at);
            r.take();
            cmd.op = DrawOp::turn;
            cmd.a = value({-360, 360}, 1);
        } else if (c == 'M') {
            const char sign = r.peek();
            cmd.op = sign == '+' || sign == '-' ? DrawOp::move_by : DrawOp::move_to;
            cmd.a = value({kWordMin, kWordMax}, {});
            if (err == DrawError::none && comma()) cmd.b = value({kWordMin, kWordMax}, {});
        } else if (c == 'P') {
            cmd.op = DrawOp::paint;
            cmd.a = value({0, 3}, {});
            if (err == DrawError::none && comma()) cmd.b = value({0, 3}, {});
        } else if (c == 'B') {
            cmd.op = DrawOp::blank;
        } else if (c == 'N') {
            cmd.op = DrawOp::back;
        } else {
            return fail(DrawError::not_a_command, at);
        }
        if (err != DrawError::none) return fail(err, err_at);
        out.commands.push_back(cmd);
    }
    return out;
}

}  // namespace lanterna::drawing
