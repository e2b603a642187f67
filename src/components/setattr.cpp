/*
 * Recolours a run of screen cells by writing their attribute bytes alone, so the characters stay.
 */
#include "components/toolkit.h"
#include "platform/machine/machine.h"

namespace components {

void SETATTR(int page, int row, int column, int attribute, int count) {
    uint16_t n = uint16_t(count);
    if (uint16_t(page) > 3 || n == 0) return;
    platform::Machine& m = platform::pc();
    uint16_t seg = toolkit_segment();
    // The attribute is a cell's second byte, after its character.
    uint16_t off = uint16_t(cell_offset(page, row, column) + 1);
    for (uint16_t i = 0; i < n; ++i, off = uint16_t(off + 2)) m.poke(seg, off, uint8_t(attribute));
}

}  // namespace components
