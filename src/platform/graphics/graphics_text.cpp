// Graphics: text in 8 x 8 cells on the 40- or 80-column grid.
#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "platform/video/font.h"

namespace platform {

// Rows and columns count from 1. Text past the right edge is cut, not wrapped, and the current
// point stays where it was.
GfxError Graphics::text(int row, int column, std::string_view s, int colour) {
    if (!active()) return GfxError::illegal_function_call;
    int c = 0;
    if (!resolve(colour, c)) return GfxError::illegal_function_call;
    const int columns = text_columns();
    if (row < 1 || row > 25 || column < 1 || column > columns)
        return GfxError::illegal_function_call;
    int col = column;
    for (char ch : s) {
        if (col > columns) break;
        // The cast keeps characters from 128 up from becoming negative where char is signed.
        const auto& glyph = font_.glyph(uint8_t(ch));
        const int x0 = (col - 1) * 8, y0 = (row - 1) * 8;
        // Unset glyph bits are drawn as 0, so a cell replaces what was under it.
        for (int r = 0; r < 8; ++r)
            for (int b = 0; b < 8; ++b)
                raw_set(x0 + b, y0 + r, (glyph[size_t(r)] & (0x80 >> b)) ? c : 0);
        ++col;
    }
    return GfxError::ok;
}

}  // namespace platform
