/*
 * Draws the emulated screen from video memory into a 640 x 200 pixel buffer. render_picture()
 * checks the buffer size once and picks a drawing function by video mode; those functions index
 * the buffer without further checks. Text modes take character and attribute pairs, adjust a copy
 * of the glyph for blinking, underline or cursor, and paint it with draw_cell(). Graphics modes
 * unpack the interlaced memory line by line, and the 40-column and 320-pixel modes double each
 * pixel to fill the width.
 */
#include "platform/video/render.h"

#include <algorithm>

#include "platform/machine/machine.h"
#include "platform/video/font.h"

namespace platform {

const std::array<uint32_t, 16> kCgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

const std::array<uint32_t, 3> kMonoShades = {0x000000, 0xAAAAAA, 0xFFFFFF};

namespace {

constexpr int W = kPictureWidth;

// The cursor's scan lines within the 8-line cell, or false when none shows.
bool cursor_lines(const Machine& m, int& first, int& last) {
    const Cursor& c = m.cursor();
    if (!c.visible) return false;
    // Only the low five bits of each register value hold a scan line.
    int start = c.start & 0x1F, stop = c.stop & 0x1F;
    if (m.mode() == VideoMode::mono80) {
        // The monochrome card's cell has 14 scan lines; squeeze them into 8.
        if (start > 13) return false;
        stop = std::min(stop, 13);
        first = start * 8 / 14;
        last = std::max(first, (stop + 1) * 8 / 14 - 1);
    } else {
        // The colour card's cell has lines 0-7; lines past 7 never come.
        if (start > 7) return false;
        first = start;
        last = std::min(stop, 7);
    }
    // On the colour card a stop line before the start line therefore shows no cursor.
    return first <= last;
}

// One 8 x 8 cell at pixel (x, y), each glyph pixel `scale` pixels wide.
void draw_cell(std::span<uint32_t> out, int x, int y, int scale, const std::array<uint8_t, 8>& rows,
               uint32_t fg, uint32_t bg) {
    for (int r = 0; r < 8; ++r) {
        // `x` and `y` are already in picture pixels; the caller has multiplied the column by
        // `scale`.
        uint32_t* line = &out[size_t(y + r) * W + x];
        for (int b = 0; b < 8; ++b) {
            uint32_t px = (rows[r] & (0x80 >> b)) ? fg : bg;
            for (int s = 0; s < scale; ++s) line[b * scale + s] = px;
        }
    }
}

void render_colour_text(const Machine& m, const Font& font, std::span<uint32_t> out, bool blink_on,
                        int columns) {
    const auto& mem = m.cga_memory();
    // 1 for 80 columns and 2 for 40, so column 39 of 40 starts at pixel 39 x 8 x 2 = 624 and ends
    // at 639.
    int scale = 80 / columns;
    int cfirst = 0, clast = -1;
    // The cursor is drawn only in the "on" phase, and not when its column lies beyond the visible
    // ones.
    bool cursor = blink_on && cursor_lines(m, cfirst, clast) && m.cursor().col < columns;
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < columns; ++col) {
            size_t off = size_t(row * columns + col) * 2;
            uint8_t ch = mem[off], attr = mem[off + 1];
            uint32_t fg = kCgaPalette[attr & 0x0F];
            // Bit 7 means blinking, so three bits are left for the background: attribute 9Eh is
            // yellow (14) on blue (1), blinking.
            uint32_t bg = kCgaPalette[(attr >> 4) & 0x07];
            std::array<uint8_t, 8> rows = font.glyph(ch);
            // Empty rows make draw_cell() paint the whole cell in the background colour.
            if ((attr & 0x80) && !blink_on) rows = {};
            if (cursor && row == m.cursor().row && col == m.cursor().col) {
                // Setting whole rows in the local copy draws the cursor in the cell's foreground
                // colour and leaves the font untouched.
                for (int r = cfirst; r <= clast; ++r) rows[r] = 0xFF;
            }
            draw_cell(out, col * 8 * scale, row * 8, scale, rows, fg, bg);
        }
    }
}

// The monochrome card: 00h/08h (and their blinking forms) invisible, x0h
// with background 7 reverse video, foreground 1 underlined, bit 3
// intensity; any other background shows as black.
void render_mono_text(const Machine& m, const Font& font, std::span<uint32_t> out, bool blink_on) {
    const auto& mem = m.mono_memory();
    int cfirst = 0, clast = -1;
    bool cursor = blink_on && cursor_lines(m, cfirst, clast);
    for (int row = 0; row < 25; ++row) {
        for (int col = 0; col < 80; ++col) {
            size_t off = size_t(row * 80 + col) * 2;
            uint8_t ch = mem[off], attr = mem[off + 1];
            int fgbits = attr & 0x07, bgbits = (attr >> 4) & 0x07;
            uint32_t bright = kMonoShades[(attr & 0x08) ? 2 : 1];
            uint32_t fg = bright, bg = kMonoShades[0];
            std::array<uint8_t, 8> rows = font.glyph(ch);
            // Reverse video must be tested before the plain foreground 0 case, or 70h would be
            // drawn as invisible.
            if (fgbits == 0 && bgbits == 7) {
                fg = kMonoShades[0];
                bg = kMonoShades[1];
            } else if (fgbits == 0) {
                rows = {};
            } else if (fgbits == 1) {
                // The underline replaces the glyph's last row, including whatever pixels it had
                // there.
                rows[7] = 0xFF;
            }
            // Done after the underline, so that a blinking underline disappears with its
            // character.
            if ((attr & 0x80) && !blink_on) rows = {};
            draw_cell(out, col * 8, row * 8, 1, rows, fg, bg);
            if (cursor && row == m.cursor().row && col == m.cursor().col) {
                // The cursor shows in the cell's bright shade whatever the cell holds.
                for (int r = cfirst; r <= clast; ++r)
                    std::fill_n(&out[size_t(row * 8 + r) * W + col * 8], 8, bright);
            }
        }
    }
}

// Bytes of scan line y in the interlaced graphics memory.
size_t line_offset(int y) { return size_t(y & 1) * 8192 + size_t(y >> 1) * 80; }

void render_cga640(const Machine& m, std::span<uint32_t> out) {
    const auto& mem = m.cga_memory();
    // In this mode the low four bits of the colour select value give the foreground; the
    // background is black.
    uint32_t fg = kCgaPalette[m.colour_select() & 0x0F], bg = kCgaPalette[0];
    for (int y = 0; y < kPictureHeight; ++y) {
        size_t base = line_offset(y);
        uint32_t* line = &out[size_t(y) * W];
        for (int xb = 0; xb < 80; ++xb) {
            uint8_t v = mem[base + xb];
            for (int b = 0; b < 8; ++b) line[xb * 8 + b] = (v & (0x80 >> b)) ? fg : bg;
        }
    }
}

}  // namespace

std::array<uint8_t, 4> cga320_colours(uint8_t colour_select) {
    // Intensity raises the three palette colours by 8 but not the background, whose four bits
    // carry their own intensity. 30h gives 0, 11, 13, 15.
    uint8_t bright = (colour_select & 0x10) ? 8 : 0;
    if (colour_select & 0x20)
        return {uint8_t(colour_select & 0x0F), uint8_t(3 + bright), uint8_t(5 + bright),
                uint8_t(7 + bright)};
    return {uint8_t(colour_select & 0x0F), uint8_t(2 + bright), uint8_t(4 + bright),
            uint8_t(6 + bright)};
}

namespace {

void render_cga320(const Machine& m, std::span<uint32_t> out) {
    const auto& mem = m.cga_memory();
    auto idx = cga320_colours(m.colour_select());
    std::array<uint32_t, 4> pal{};
    for (int i = 0; i < 4; ++i) pal[i] = kCgaPalette[idx[i]];
    for (int y = 0; y < kPictureHeight; ++y) {
        size_t base = line_offset(y);
        uint32_t* line = &out[size_t(y) * W];
        for (int xb = 0; xb < 80; ++xb) {
            uint8_t v = mem[base + xb];
            for (int p = 0; p < 4; ++p) {
                // Four pixels of two bits each, leftmost in the high bits: 1Bh (00 01 10 11) gives
                // pixel values 0, 1, 2, 3. Each is written twice to fill 640 pixels.
                uint32_t c = pal[(v >> (6 - 2 * p)) & 3];
                line[xb * 8 + p * 2] = c;
                line[xb * 8 + p * 2 + 1] = c;
            }
        }
    }
}

}  // namespace

void render_picture(const Machine& m, const Font& font, std::span<uint32_t> out, bool blink_on) {
    // A buffer that is too small is left unchanged.
    if (out.size() < size_t(kPictureWidth) * kPictureHeight) return;
    switch (m.mode()) {
    case VideoMode::text80: render_colour_text(m, font, out, blink_on, 80); break;
    case VideoMode::text40: render_colour_text(m, font, out, blink_on, 40); break;
    case VideoMode::mono80: render_mono_text(m, font, out, blink_on); break;
    case VideoMode::cga640: render_cga640(m, out); break;
    case VideoMode::cga320: render_cga320(m, out); break;
    // Any other mode gives a black picture.
    default: std::fill(out.begin(), out.end(), 0); break;
    }
}

}  // namespace platform
