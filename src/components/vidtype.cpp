#include "components/toolkit.h"
#include "platform/machine/machine.h"

namespace components {

namespace {

// Saves the word, writes 55AAh, reads it back and restores it.
bool memory_answers(platform::Machine& m, uint16_t seg, uint16_t off) {
    uint16_t saved = m.peekw(seg, off);
    m.pokew(seg, off, 0x55AA);
    uint16_t got = m.peekw(seg, off);
    m.pokew(seg, off, saved);
    return got == 0x55AA;
}

}  // namespace

// The emulated machine has no EGA or VGA: the display-combination and EGA
// information services do not answer, so only the memory probes, the
// current mode and the Hercules sync bit decide.
void VIDTYPE(int& mode, int& columns, int& rows, int& egaMemory, int& flags) {
    (void)egaMemory;  // left as the caller had it: no EGA-class adapter answers
    platform::Machine& m = platform::pc();
    int f = (m.peek(0x40, platform::bios::equipment) & 0x30) != 0x30 ? 128 : 0;
    rows = 0;
    if (memory_answers(m, 0xB000, 0x0FA0)) f += 2;
    if (memory_answers(m, 0xB800, 0x0FA0)) f += 1;
    mode = int(m.peek(0x40, platform::bios::video_mode));
    columns = mode <= 1 ? 40 : 80;
    // Hercules: bit 7 of 3BAh changes while the card scans.
    uint8_t first = m.in(0x3BA) & 0x80;
    bool changes = false;
    for (int i = 0; i < 256 * 64 && !changes; ++i) changes = (m.in(0x3BA) & 0x80) != first;
    if (changes) {
        bool found = memory_answers(m, 0xB000, 0x7FFE);
        if (!found) {
            m.out(0x3BF, 1);
            found = memory_answers(m, 0xB000, 0x7FFE);
        }
        if (found) f += 64;
    }
    if (rows == 0 && (mode < 4 || mode == 7)) rows = 25;
    flags = f;
}

}  // namespace components
