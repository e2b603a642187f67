/*
 * Turns the text modes' video memory, pairs of a character byte and an attribute byte, into a
 * frame of terminal cells. text_cells() picks the memory and layout by mode and leaves the meaning
 * of the attribute to colour_cell() or mono_cell().
 */
#include "platform/machine/machine.h"
#include "platform/terminal/cells.h"
#include "platform/video/cp437.h"

namespace platform::term {

// Attribute 0x9E gives foreground 14, background 1 and blink: bit 7 is never taken as a bright
// background.
Cell colour_cell(uint8_t ch, uint8_t attribute) {
    Cell c;
    c.ch = cp437_to_unicode(ch);
    c.fg = attribute & 0x0F;
    c.bg = (attribute >> 4) & 0x07;
    c.attrs = (attribute & 0x80) ? attr::blink : 0;
    return c;
}

Cell mono_cell(uint8_t ch, uint8_t attribute) {
    Cell c;
    c.ch = cp437_to_unicode(ch);
    c.bg = 0;
    uint8_t fg = attribute & 0x07, bg = (attribute >> 4) & 0x07;
    // Only 0x70, give or take the intensity and blink bits, is reversed; other backgrounds are
    // drawn as black, so 0x17 looks like 0x07.
    if (bg == 7 && fg == 0) {  // reverse video
        c.fg = 0;
        c.bg = 7;
    } else if (bg == 0 && fg == 0) {  // invisible
        c.ch = U' ';
        c.fg = 0;
    } else {
        bool intense = attribute & 0x08;
        c.fg = intense ? 15 : 7;
        if (intense) c.attrs |= attr::bold;
        if (fg == 1) c.attrs |= attr::underline;
    }
    if (attribute & 0x80) c.attrs |= attr::blink;
    return c;
}

void text_cells(const Machine& m, CellFrame& out) {
    if (m.mode() == VideoMode::mono80) {
        const auto& mem = m.mono_memory();
        for (size_t i = 0; i < out.size(); ++i) out[i] = mono_cell(mem[2 * i], mem[2 * i + 1]);
        return;
    }
    const auto& mem = m.cga_memory();
    if (m.mode() == VideoMode::text40) {
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < 40; ++c) {
                // Row 1, column 5 is at byte 90 and fills cells 10 and 11, the second a blank in
                // the same colours.
                size_t at = size_t(r * 40 + c) * 2;
                Cell cell = colour_cell(mem[at], mem[at + 1]);
                cell_at(out, r, 2 * c) = cell;
                cell.ch = U' ';
                cell.attrs &= uint8_t(~attr::underline);
                cell_at(out, r, 2 * c + 1) = cell;
            }
        }
        return;
    }
    for (size_t i = 0; i < out.size(); ++i) out[i] = colour_cell(mem[2 * i], mem[2 * i + 1]);
}

}  // namespace platform::term
