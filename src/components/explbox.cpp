/*
 * Draws a box that grows step by step from the middle of its rectangle, then adds title and
 * shadow. EXPLBOX works out the starting row, column and growth, and each pass of its loop
 * repaints the whole box one row higher and lower. DRAWBOX paints the steps without text;
 * draw_with_text paints the others, with interior_line cutting each row's text to what the box
 * uncovers.
 */
#include "components/explbox.h"

#include <cmath>
#include <cstdint>

#include "components/services.h"
#include "components/toolkit.h"

namespace components {

namespace {

// One character for each corner, then the horizontal and the vertical edge.
struct Frame {
    char tl, tr, bl, br, h, v;
};

// The frame characters of DRAWBOX's styles; any other style is the
// character of that code all round.
Frame frame_of(int style) {
    switch (style) {
    case 1: return {'\xDA', '\xBF', '\xC0', '\xD9', '\xC4', '\xB3'};
    case 2: return {'\xC9', '\xBB', '\xC8', '\xBC', '\xCD', '\xBA'};
    case 3: return {'\xD5', '\xB8', '\xD4', '\xBE', '\xCD', '\xB3'};
    case 4: return {'\xD6', '\xB7', '\xD3', '\xBD', '\xC4', '\xBA'};
    default: {
        char c = char(uint8_t(style));
        return {c, c, c, c, c, c};
    }
    }
}

// Nearest whole number, halves to the even neighbour.
int round_even(double x) { return int(std::nearbyint(x)); }

// The interior of row i: the part of its text that the box at column L
// uncovers, each character at the column it has in the final box.
std::string interior_line(const std::vector<std::string>& text, int lastTextRow, int i, int o,
                          int width) {
    std::string line;
    // Character j of the text belongs at column left + 2 + j. With L = left + 3, o is 4: three
    // characters are skipped and the fourth lands at L + 2, its final column. The size test keeps
    // o - 1 inside the string; a shorter text gives a blank row.
    if (i <= lastTextRow && i >= 0 && size_t(i) < text.size() && int(text[size_t(i)].size()) >= o) {
        line.assign(1, ' ').append(text[size_t(i)], size_t(o - 1)).push_back(' ');
    }
    // Pads short text, and cuts long text before it reaches the right edge.
    line.resize(size_t(width), ' ');
    return line;
}

void draw_with_text(const Frame& f, int G, int L, int w, int h, int left, int frameAttr,
                    int fillAttr, const std::vector<std::string>& text, int lastTextRow) {
    const int o = L - left + 1;
    for (int i = G + 1; i <= G + h - 1; ++i) {
        PRINTAT(interior_line(text, lastTextRow, i, o, w - 1), 0, i, L + 1, fillAttr);
    }
    const std::string run(size_t(w - 1), f.h);
    PRINTAT(std::string(1, f.tl) + run + f.tr, 0, G, L, frameAttr);
    PRINTAT(std::string(1, f.bl) + run + f.br, 0, G + h, L, frameAttr);
    for (int i = G + 1; i <= G + h - 1; ++i) {
        PRINTAT(std::string(1, f.v), 0, i, L, frameAttr);
        PRINTAT(std::string(1, f.v), 0, i, L + w, frameAttr);
    }
}

}  // namespace

void EXPLBOX(const int& top, const int& left, const int& bottom, const int& right,
             const double& delay, const int& style, const int& frameAttr, const int& fillAttr,
             const int& shadowChar, const int& shadowAttr, const std::string& title,
             const int& titleAttr, const int& sound, const std::vector<std::string>& text,
             const int& lastTextRow) {
    // Smaller rectangles would make the growth divide by zero or run no
    // step; they are not drawn.
    if (bottom < top + 4 || right < left + 2) {
        SPKOFF();
        return;
    }
    const Frame f = frame_of(style);
    // For rows 5-15 and columns 10-40: m = 9, L = 25 and K = floor(30 / 8) = 3, giving five steps,
    // G = 9 down to 5.
    const int m = round_even((bottom - top) / 2.0 + top - 1);
    int L = round_even((right - left) / 2.0 + left);
    int w = 1, h = 1;
    int K = int(std::floor(double(right - left) / double((m - top) * 2)));
    if (K < 1) K = 1;
    float freq = 1500.0f;
    float stepHz = 0.0f;
    if (sound != 0) {
        // With m = 9 and top = 5 this is 1500 / 10 = 150, so the five steps sound at 1500, 1650,
        // 1800, 1950 and 2100 Hz.
        stepHz = float(round_even(1500.0 / double((m - top + 1) * 2)));
        SPKON();
    }

    for (int G = m; G >= top; --G) {
        if (left > L) L = left;
        if (right - left - 1 < w) w = right - left - 1;
        if (bottom - top - 1 < h) h = bottom - top - 1;
        // Rounding seldom ends on the exact rectangle, so the last step sets it outright. In the
        // example growth alone would reach L = 13, w = 25, h = 9 instead of 10, 30, 10.
        if (G == top) {
            L = left;
            w = right - left;
            h = bottom - top;
        }
        // A box with w = 1 has no interior columns to hold text.
        if (w - 1 == 0 || lastTextRow == 0) {
            DRAWBOX(fillAttr, style, frameAttr, 0, G, L, G + h, L + w);
        } else {
            draw_with_text(f, G, L, w, h, left, frameAttr, fillAttr, text, lastTextRow);
        }
        if (sound != 0) {
            SPKFREQ(freq);
            freq += stepHz;
        }
        TICKDELY(delay);
        // Moving left by K while widening by 2K grows both sides alike; h gains 2 because G also
        // rises one row.
        L -= K;
        w += 2 * K;
        h += 2;
    }

    SPKOFF();
    if (!title.empty() && titleAttr > 0) {
        const std::string t = "[ " + title + " ]";
        // The two spare columns keep both corners: "Menu" becomes 8 characters and needs right -
        // left of at least 10.
        if (int(t.size()) + 2 <= right - left) PRINTAT(t, 0, top, left + 2, titleAttr);
    }
    if (shadowAttr * shadowChar > 0) {
        const std::string two(2, char(uint8_t(shadowChar)));
        // The side shadow is two columns wide and starts one row down; the bottom strip runs from
        // left + 2 to right and meets it.
        for (int row = top + 1; row <= bottom + 1; ++row)
            PRINTAT(two, 0, row, right + 1, shadowAttr);
        PRINTAT(std::string(size_t(right - left - 1), char(uint8_t(shadowChar))), 0, bottom + 1,
                left + 2, shadowAttr);
    }
}

}  // namespace components
