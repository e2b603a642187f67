// The graphics modes as terminal cells: one cell for each 8 x 8 block of
// the 640 x 200 picture (4 x 8 pixels of the 320 x 200 mode), read
// straight from video memory. A block that is exactly a glyph of the font
// (text printed on the graphics screen) is shown as that character; any
// other block as the symbol that draws its two colours best (SymbolTable).
// In the 320 x 200 mode a block's two colours are its two commonest, and
// its other pixels count as whichever of the two is nearer.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "platform/terminal/cells.h"
#include "platform/terminal/symbol_table.h"

namespace platform {
class Font;
class Machine;
}  // namespace platform

namespace platform::term {

class GraphicsCells {
public:
    // The cells of `m`'s graphics screen (nothing in a text mode).
    void build(const Machine& m, const Font& font, CellFrame& out);

private:
    void build640(const Machine& m, CellFrame& out);
    void build320(const Machine& m, CellFrame& out);
    void text320(const Machine& m, CellFrame& out);
    // The character a glyph's pixels show, or 0 when no glyph has them.
    char32_t glyph_char(uint64_t bits) const;
    void learn(const Font& font);

    SymbolTable symbols_;
    std::array<bool, kCols * kRows> exact_{};   // 320 x 200: the cell's symbol is exact
    const Font* font_ = nullptr;                // the font glyphs_ was made from
    std::unordered_map<uint64_t, int> glyphs_;  // glyph pixels -> code
};

}  // namespace platform::term
