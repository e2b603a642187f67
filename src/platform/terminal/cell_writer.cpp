/*
 * Turns the difference between two frames into escape sequences and UTF-8 text, appended to the
 * caller's string and not sent from here. frame finds the changed cells, move brings the cursor to
 * them, and put writes each one once set_pen has adjusted colours and flags. Pen and cursor are
 * remembered between calls, so the strings must reach the terminal whole and in the order they
 * were made.
 */
#include "platform/terminal/cell_writer.h"

#include "platform/video/cp437.h"

namespace platform::term {

namespace {

// Unchanged cells worth writing again instead of moving over them.
constexpr int kMaxGap = 3;

void append_flags(std::string& out, uint8_t flags) {
    if (flags & attr::bold) out += ";1";
    if (flags & attr::underline) out += ";4";
    if (flags & attr::blink) out += ";5";
}

}  // namespace

void CellWriter::forget() {
    pen_known_ = false;
    row_ = col_ = -1;
}

CellWriter::Pen CellWriter::pen_for(const Cell& c) const {
    Pen p{c.fg, c.bg, c.attrs};
    if (depth_ == ColourDepth::ansi8 && (c.fg & 8)) p.flags |= attr::bold;  // bright as bold
    return p;
}

void CellWriter::set_pen(const Pen& p, std::string& out) {
    if (pen_known_ && p == pen_) return;
    std::string sgr;
    // Flags can only be added one by one here, so losing one takes a full reset, which clears the
    // colours as well; both are then sent again. At ansi8, going from bold 7 on 0 to plain 7 on 0
    // gives "0;37;40".
    bool reset = !pen_known_ || (pen_.flags & ~p.flags);
    if (reset) {
        sgr = "0";
        append_flags(sgr, p.flags);
    } else {
        append_flags(sgr, uint8_t(p.flags & ~pen_.flags));
        // A leading ';' would make an empty first parameter, which a terminal reads as 0, a reset.
        if (!sgr.empty()) sgr.erase(0, 1);
    }
    auto colour = [&](int c, bool bg) {
        if (!sgr.empty()) sgr += ';';
        append_colour(sgr, c, bg, depth_);
    };
    if (reset || p.fg != pen_.fg) colour(p.fg, false);
    if (reset || p.bg != pen_.bg) colour(p.bg, true);
    out += "\x1b[";
    out += sgr;
    out += 'm';
    pen_ = p;
    pen_known_ = true;
}

void CellWriter::plain(std::string& out) {
    out += "\x1b[0m";
    pen_known_ = false;
}

void CellWriter::move(int row, int col, std::string& out) {
    if (row == row_ && col == col_) return;
    if (row == row_ && col_ >= 0 && col > col_) {
        int n = col - col_;
        out += "\x1b[";
        if (n > 1) out += std::to_string(n);
        out += 'C';
    } else {
        // Terminal positions count from 1 and a missing column means 1, so row 4, column 0 becomes
        // "5H".
        out += "\x1b[";
        out += std::to_string(row + 1);
        if (col > 0) {
            out += ';';
            out += std::to_string(col + 1);
        }
        out += 'H';
    }
    row_ = row;
    col_ = col;
}

void CellWriter::put(const Cell& c, std::string& out) {
    set_pen(pen_for(c), out);
    append_utf8(out, c.ch);
    // At the right edge the cursor stays put or wraps, by terminal: unknown.
    if (col_ >= 0) ++col_;
    if (col_ >= width_) col_ = -1;
}

void CellWriter::frame(const CellFrame* shown, const CellFrame& next, int top, int left,
                       std::string& out) {
    for (int r = 0; r < kRows; ++r) {
        int c = 0;
        while (c < kCols) {
            if (shown && cell_at(*shown, r, c) == cell_at(next, r, c)) {
                ++c;
                continue;
            }
            // Write over a short run of unchanged cells rather than move,
            // when the cursor is just before it and the pen fits.
            int here = col_ - left;
            if (row_ == top + r && here >= 0 && here < c && c - here <= kMaxGap) {
                bool cheap = true;
                for (int g = here; g < c && cheap; ++g)
                    cheap = pen_known_ && pen_for(cell_at(next, r, g)) == pen_;
                if (cheap)
                    for (int g = here; g < c; ++g) put(cell_at(next, r, g), out);
            }
            move(top + r, left + c, out);
            while (c < kCols && !(shown && cell_at(*shown, r, c) == cell_at(next, r, c))) {
                put(cell_at(next, r, c), out);
                ++c;
            }
        }
    }
}

}  // namespace platform::term
