// The screen as terminal cells: 80 x 25 characters, each with a colour
// card foreground and background (0-15) and the attributes a terminal
// adds (blink, underline, bold).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {
class Machine;
}

namespace platform::term {

constexpr int kCols = 80;
constexpr int kRows = 25;

namespace attr {
constexpr uint8_t blink = 1, underline = 2, bold = 4;
}

struct Cell {
    char32_t ch = U' ';
    uint8_t fg = 7;
    uint8_t bg = 0;
    uint8_t attrs = 0;
    bool operator==(const Cell&) const = default;
};

using CellFrame = std::array<Cell, kCols * kRows>;

inline Cell& cell_at(CellFrame& f, int row, int col) { return f[size_t(row * kCols + col)]; }
inline const Cell& cell_at(const CellFrame& f, int row, int col) {
    return f[size_t(row * kCols + col)];
}

// A character and attribute byte of the colour card's text mode: bit 7
// blinks, the background is 0-7.
Cell colour_cell(uint8_t ch, uint8_t attribute);
// The same on the monochrome card: 00h/08h invisible, 70h reverse,
// foreground 1 underlined, bit 3 intense (bold white), bit 7 blinking.
Cell mono_cell(uint8_t ch, uint8_t attribute);

// The text screen of `m` from page 0 (B800h, or B000h in the monochrome
// mode); the 40-column mode fills two cells per character (the second
// blank in the character's background).
void text_cells(const Machine& m, CellFrame& out);

}  // namespace platform::term
