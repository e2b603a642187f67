#include "platform/terminal/graphics_cells.h"

#include <array>

#include "platform/machine/machine.h"
#include "platform/video/cp437.h"
#include "platform/video/font.h"
#include "platform/video/render.h"

namespace platform::term {

namespace {

// Bytes of scan line y in the interlaced graphics memory.
size_t line_offset(int y) { return size_t(y & 1) * 8192 + size_t(y >> 1) * 80; }

// A glyph that may stand for a 4 x 8 cell pair of the 320 x 200 mode:
// text, not blocks, shades or lines (whose right half would be lost).
bool text_glyph(int code) {
    if (code <= 0 || code == 32 || code == 255) return false;
    return code < 176 || (code >= 224 && code <= 254);
}

long distance(uint8_t a, uint8_t b) {
    uint32_t p = kCgaPalette[a & 15], q = kCgaPalette[b & 15];
    long dr = long(p >> 16) - long(q >> 16), dg = long((p >> 8) & 0xFF) - long((q >> 8) & 0xFF),
         db = long(p & 0xFF) - long(q & 0xFF);
    return dr * dr + dg * dg + db * db;
}

// Text on the graphics screen is drawn bold: the 8 x 8 font's strokes are
// two pixels wide, and a terminal font's regular strokes give off about a
// third of their light.
constexpr uint8_t kTextAttrs = attr::bold;

Cell symbol_cell(SymbolChoice s, uint8_t ink, uint8_t paper) {
    return s.inverse ? Cell{s.ch, paper, ink, 0} : Cell{s.ch, ink, paper, 0};
}

}  // namespace

void GraphicsCells::learn(const Font& font) {
    if (font_ == &font) return;
    font_ = &font;
    glyphs_.clear();
    if (!font.loaded()) return;
    for (int c = 0; c < 256; ++c) {
        uint64_t bits = cell_bits(font.glyph(uint8_t(c)));
        if (!glyphs_.count(bits)) glyphs_[bits] = font.find_glyph(font.glyph(uint8_t(c)));
    }
}

char32_t GraphicsCells::glyph_char(uint64_t bits) const {
    auto it = glyphs_.find(bits);
    if (it == glyphs_.end() || it->second < 0) return 0;
    int code = it->second;
    return code == 0 || code == 255 ? U' ' : cp437_to_unicode(uint8_t(code));
}

void GraphicsCells::build(const Machine& m, const Font& font, CellFrame& out) {
    learn(font);
    if (m.mode() == VideoMode::cga640) {
        build640(m, out);
    } else if (m.mode() == VideoMode::cga320) {
        build320(m, out);
        text320(m, out);
    }
}

// A block that is exactly a glyph (text on the screen) shows as that
// character, any other as a symbol; a symbol that draws the block exactly
// (a line, a half block) is kept even when a glyph draws it too.
void GraphicsCells::build640(const Machine& m, CellFrame& out) {
    const auto& mem = m.cga_memory();
    const uint8_t ink = m.colour_select() & 0x0F;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            uint64_t bits = 0;
            for (int y = 0; y < 8; ++y)
                bits |= uint64_t(mem[line_offset(r * 8 + y) + size_t(c)]) << (8 * y);
            SymbolChoice s = symbols_.best(bits);
            char32_t ch = s.exact ? 0 : glyph_char(bits);
            cell_at(out, r, c) = ch ? Cell{ch, ink, 0, kTextAttrs} : symbol_cell(s, ink, 0);
        }
    }
}

// One cell is one byte of each of its eight scan lines: four pixels of
// two bits, each drawn two pixels wide.
void GraphicsCells::build320(const Machine& m, CellFrame& out) {
    const auto& mem = m.cga_memory();
    const auto colours = cga320_colours(m.colour_select());
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            std::array<uint8_t, 8> bytes{};
            std::array<int, 4> counts{};
            for (int y = 0; y < 8; ++y) {
                uint8_t b = mem[line_offset(r * 8 + y) + size_t(c)];
                bytes[size_t(y)] = b;
                for (int p = 0; p < 4; ++p) ++counts[size_t((b >> (6 - 2 * p)) & 3)];
            }
            int paper = 0, ink = -1;
            for (int v = 1; v < 4; ++v)
                if (counts[size_t(v)] > counts[size_t(paper)]) paper = v;
            for (int v = 0; v < 4; ++v)
                if (v != paper && counts[size_t(v)] > 0 &&
                    (ink < 0 || counts[size_t(v)] > counts[size_t(ink)]))
                    ink = v;
            if (ink < 0) {
                uint8_t only = colours[size_t(paper)];
                exact_[size_t(r * kCols + c)] = true;
                cell_at(out, r, c) = Cell{U' ', only, only, 0};
                continue;
            }
            // Which pixel values draw as ink: the ink's own and any nearer to it.
            std::array<bool, 4> inky{};
            for (int v = 0; v < 4; ++v)
                inky[size_t(v)] =
                    v == ink ||
                    (v != paper && distance(colours[size_t(v)], colours[size_t(ink)]) <
                                       distance(colours[size_t(v)], colours[size_t(paper)]));
            uint64_t bits = 0;
            for (int y = 0; y < 8; ++y) {
                uint8_t row = 0;
                for (int p = 0; p < 4; ++p)
                    if (inky[size_t((bytes[size_t(y)] >> (6 - 2 * p)) & 3)])
                        row |= uint8_t(0xC0 >> (2 * p));
                bits |= uint64_t(row) << (8 * y);
            }
            SymbolChoice s = symbols_.best(bits);
            exact_[size_t(r * kCols + c)] = s.exact;
            cell_at(out, r, c) = symbol_cell(s, colours[size_t(ink)], colours[size_t(paper)]);
        }
    }
}

// Text on the 320 x 200 screen: an 8 x 8 block (two cells) of exactly two
// colours, the ink's pixels a glyph; shown as the character and a blank,
// unless symbols draw both cells exactly (a line, a block).
void GraphicsCells::text320(const Machine& m, CellFrame& out) {
    if (glyphs_.empty()) return;
    const auto& mem = m.cga_memory();
    const auto colours = cga320_colours(m.colour_select());
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < 40; ++c) {
            std::array<uint16_t, 8> lines{};
            int paper = -1, ink = -1;
            bool two = true;
            for (int y = 0; y < 8 && two; ++y) {
                size_t at = line_offset(r * 8 + y) + size_t(2 * c);
                lines[size_t(y)] = uint16_t(mem[at] << 8 | mem[at + 1]);
                for (int p = 0; p < 8 && two; ++p) {
                    int v = (lines[size_t(y)] >> (14 - 2 * p)) & 3;
                    if (paper < 0) paper = v;
                    if (v == paper || v == ink) continue;
                    if (ink < 0)
                        ink = v;
                    else
                        two = false;
                }
            }
            if (!two || ink < 0 ||
                (exact_[size_t(r * kCols + 2 * c)] && exact_[size_t(r * kCols + 2 * c + 1)]))
                continue;
            if (ink == 0) std::swap(ink, paper);  // the background is the paper
            uint64_t bits = 0;
            for (int y = 0; y < 8; ++y) {
                uint8_t row = 0;
                for (int p = 0; p < 8; ++p)
                    if (((lines[size_t(y)] >> (14 - 2 * p)) & 3) == ink) row |= uint8_t(0x80 >> p);
                bits |= uint64_t(row) << (8 * y);
            }
            auto it = glyphs_.find(bits);
            if (it == glyphs_.end() || !text_glyph(it->second)) continue;
            Cell left{cp437_to_unicode(uint8_t(it->second)), colours[size_t(ink)],
                      colours[size_t(paper)], kTextAttrs};
            cell_at(out, r, 2 * c) = left;
            left.ch = U' ';
            cell_at(out, r, 2 * c + 1) = left;
        }
    }
}

}  // namespace platform::term
