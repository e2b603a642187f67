// The terminal symbol that best draws a two-colour 8 x 8 cell: block
// elements (halves, quadrants, eighths, shades) and box-drawing lines
// (heavy across, light down; a dotted line light), each drawn in the
// cell's ink on its paper or, inverted, in paper on ink.
//
// A cell is 64 bits, row y in byte y (bits 8y to 8y + 7), the leftmost
// pixel of a row in the byte's bit 7, as in video memory. Lines and blocks
// are matched first, weighing every pixel that differs by how far it lies
// from the nearest pixel of the other picture, ink that the symbol leaves
// out the most: so a line one pixel wide becomes a line symbol at the
// nearest place rather than vanishing, and a cell with any ink never
// becomes blank (nor one with any paper solid). A cell that none draws
// exactly (dithered tone, the edge of a shape) then takes the symbol that
// keeps the light of each of its 2 x 4 patches best: a shade, a half, a
// quarter or an eighth by the light it gives off as fonts draw it, or
// that line or block if it still does better. Results are kept in a table by bit pattern, so a
// picture's many equal cells cost one look-up each.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform::term {

struct SymbolChoice {
    char32_t ch = U' ';
    bool inverse = false;  // drawn in paper on ink
    bool exact = false;    // the symbol draws exactly the cell's pixels
    bool operator==(const SymbolChoice&) const = default;
};

class SymbolTable {
public:
    SymbolTable();
    // The best symbol for the cell whose ink pixels are `ink`.
    SymbolChoice best(uint64_t ink);
    // The same without the table (what the table holds for `ink`).
    static SymbolChoice match(uint64_t ink);

private:
    static constexpr size_t kSlots = 4096;
    struct Slot {
        uint64_t ink = 0;
        SymbolChoice choice;
    };
    std::array<Slot, kSlots> slots_;
};

// The ink mask of rows `rows` (8 bytes, bit 7 leftmost) as a cell.
uint64_t cell_bits(const std::array<uint8_t, 8>& rows);

}  // namespace platform::term
