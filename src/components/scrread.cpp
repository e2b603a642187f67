/*
 * Copies the characters of a run of screen cells into a text the caller has already sized, leaving
 * out their attribute bytes.
 */
#include <algorithm>

#include "components/toolkit.h"
#include "platform/machine/machine.h"

namespace components {

void SCRREAD(std::string& text, int page, int row, int column, int count) {
    uint16_t n = uint16_t(count);
    if (uint16_t(page) > 3 || n == 0 || text.empty()) return;
    // A count of 10 with a 4-character text reads 4 cells.
    size_t cells = std::min<size_t>(n, text.size());
    platform::Machine& m = platform::pc();
    uint16_t seg = toolkit_segment();
    uint16_t off = cell_offset(page, row, column);
    for (size_t i = 0; i < cells; ++i, off = uint16_t(off + 2)) text[i] = char(m.peek(seg, off));
}

}  // namespace components
