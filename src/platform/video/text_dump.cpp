/*
 * Reads the screen back as rows of characters with attributes and formats them as plain text. In
 * text modes read_cells() translates video memory directly. In graphics modes read_graphics()
 * rebuilds the shape of each 8 x 8 cell and asks the font which glyph it is, so the result depends
 * on the text having been drawn with the same glyphs. Either way read_screen_text() returns one
 * ScreenText of the same shape, which text_dump() prints.
 */
#include "platform/video/text_dump.h"

#include "platform/machine/machine.h"
#include "platform/video/cp437.h"
#include "platform/video/font.h"
#include "platform/video/render.h"

namespace platform {

namespace {

// Stands for a graphics cell that does not read as text, because it has more than one ink colour
// or matches no glyph.
constexpr char32_t kPictureCell = 0x2591;
constexpr uint8_t kPictureAttr = 0xFF;

size_t line_offset(int y) { return size_t(y & 1) * 8192 + size_t(y >> 1) * 80; }

void read_cells(const uint8_t* mem, int columns, ScreenText& s) {
    for (int r = 0; r < ScreenText::kRows; ++r) {
        for (int c = 0; c < ScreenText::kColumns; ++c) {
            size_t i = size_t(r) * ScreenText::kColumns + c;
            if (c < columns) {
                // Memory is packed by the mode's own column count, while ScreenText rows have
                // kColumns cells; a narrower mode is padded with spaces of attribute 0.
                size_t off = (size_t(r) * columns + c) * 2;
                s.chars[i] = cp437_to_unicode(mem[off]);
                s.attrs[i] = mem[off + 1];
            } else {
                s.chars[i] = U' ';
                s.attrs[i] = 0;
            }
        }
    }
}

// One graphics cell: `pixel(x, y)` gives the colour number of a pixel of
// the cell, or -1 for the background.
template <class Pixel>
void read_graphics_cell(const Font& font, Pixel pixel, uint8_t background, char32_t& ch,
                        uint8_t& attr) {
    std::array<uint8_t, 8> rows{};
    int ink = -1;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            int p = pixel(x, y);
            if (p < 0) continue;
            // A glyph is drawn in one colour, so a second ink colour settles that this is a
            // picture.
            if (ink >= 0 && p != ink) {
                ch = kPictureCell;
                attr = kPictureAttr;
                return;
            }
            ink = p;
            rows[y] |= uint8_t(0x80 >> x);
        }
    }
    // A cell without ink has all rows zero; find_glyph() prefers the space among blank glyphs.
    int code = font.find_glyph(rows);
    if (code < 0) {
        ch = kPictureCell;
        attr = kPictureAttr;
        return;
    }
    ch = cp437_to_unicode(uint8_t(code));
    // Background 1 with ink 15 gives 1Fh. The background takes all four high bits, so bit 7 does
    // not mean blinking here; a cell without ink gets foreground 0.
    attr = uint8_t((background & 0x0F) << 4 | (ink < 0 ? 0 : ink));
}

void read_graphics(const Machine& m, const Font& font, ScreenText& s) {
    const auto& mem = m.cga_memory();
    bool wide = m.mode() == VideoMode::cga320;
    int columns = wide ? 40 : 80;
    auto colours = cga320_colours(m.colour_select());
    uint8_t fg = m.colour_select() & 0x0F;
    uint8_t background = wide ? colours[0] : 0;
    for (int r = 0; r < ScreenText::kRows; ++r) {
        for (int c = 0; c < ScreenText::kColumns; ++c) {
            size_t i = size_t(r) * ScreenText::kColumns + c;
            if (c >= columns) {
                s.chars[i] = U' ';
                s.attrs[i] = 0;
                continue;
            }
            auto pixel = [&](int x, int y) -> int {
                size_t line = line_offset(r * 8 + y);
                // Ink is decided by the bit, not the colour: a set bit counts even when the
                // foreground equals the background.
                if (!wide) return (mem[line + c] & (0x80 >> x)) ? fg : -1;
                // A cell is two bytes wide in this mode, four pixels to a byte: x = 5 reads the
                // second byte and shifts it right by 4.
                uint8_t v = mem[line + c * 2 + x / 4];
                int p = (v >> (6 - 2 * (x % 4))) & 3;
                return p == 0 ? -1 : colours[p];
            };
            read_graphics_cell(font, pixel, background, s.chars[i], s.attrs[i]);
        }
    }
}

}  // namespace

std::string ScreenText::row_text(int row) const {
    std::string out;
    // Rows and columns are counted from 1 here, unlike the zero-based indexes used when filling
    // the cells.
    for (int c = 1; c <= kColumns; ++c) append_utf8(out, at(row, c));
    return out;
}

ScreenText read_screen_text(const Machine& m, const Font& font) {
    ScreenText s;
    switch (m.mode()) {
    case VideoMode::mono80: read_cells(m.mono_memory().data(), 80, s); break;
    case VideoMode::text40: read_cells(m.cga_memory().data(), 40, s); break;
    case VideoMode::cga320:
    case VideoMode::cga640: read_graphics(m, font, s); break;
    // Modes not named above are read as 80-column colour text.
    default: read_cells(m.cga_memory().data(), 80, s); break;
    }
    return s;
}

std::string text_dump(const ScreenText& s) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    // All character rows come first, then as many rows of attributes with two hex digits per cell,
    // so column c of the text matches digits 2c - 1 and 2c.
    for (int r = 1; r <= ScreenText::kRows; ++r) out += s.row_text(r) + "\n";
    for (int r = 1; r <= ScreenText::kRows; ++r) {
        for (int c = 1; c <= ScreenText::kColumns; ++c) {
            uint8_t a = s.attr(r, c);
            out += kHex[a >> 4];
            out += kHex[a & 15];
        }
        out += "\n";
    }
    return out;
}

std::string text_dump(const Machine& m, const Font& font) {
    return text_dump(read_screen_text(m, font));
}

}  // namespace platform
