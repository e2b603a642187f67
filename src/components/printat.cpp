#include "components/toolkit.h"
#include "platform/machine/machine.h"

namespace components {

// The emulated screen needs no retrace synchronisation: a synchronised
// access is an ordinary one here.
void PRINTAT(const std::string& text, int page, int row, int column, int attribute) {
    if (uint16_t(page) > 3 || text.empty()) return;
    platform::Machine& m = platform::pc();
    uint16_t seg = toolkit_segment();
    uint16_t off = cell_offset(page, row, column);
    for (char c : text) {
        m.poke(seg, off, uint8_t(c));
        m.poke(seg, uint16_t(off + 1), uint8_t(attribute));
        off = uint16_t(off + 2);
    }
}

}  // namespace components
