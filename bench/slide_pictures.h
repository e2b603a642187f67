// Pictures like a show's slides, drawn through the graphics statements,
// for the benchmarks of the graphics modes: thin lines, boxes, circles,
// filled areas and text on the 640 x 200 or 320 x 200 screen.
#pragma once

#include <array>
#include <cstdint>

#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"

// Draws slide `variant` (0, 1, ...) in the machine's current graphics mode.
inline void draw_slide(platform::Machine& m, int variant) {
    platform::Graphics g(m);
    const int w = g.width(), ink = g.bits_per_pixel() == 2 ? 1 + variant % 3 : 1;
    m.cga_memory().fill(0);
    g.box(0, 0, w - 1, 199, ink);
    g.box(8 + variant * 4, 20, w / 2 - 10, 90, ink);
    for (int i = 0; i < 12; ++i)
        g.line(w / 2, 100, (i * w) / 12, 199 - (i * 7 + variant * 5) % 60, ink);
    for (int r = 10; r < 80; r += 12) g.circle(3 * w / 4, 60, r + variant, ink);
    g.box(w / 2 + 20, 130, w - 30, 180, ink, true);
    g.box(w / 2 + 40, 140, w - 50, 170, 0);
    g.circle(w / 4, 150, 30 + variant * 3, ink);
    g.paint(w / 4, 150, ink, ink);
    g.text(2, 3, variant % 2 ? "Second slide of the show" : "LANTERNA slide show", ink);
    g.text(23, 3, "Press a key", ink);
}

// Video memory of slide `variant` in `mode` (the machine is left in it).
inline std::array<uint8_t, 16384> slide_memory(platform::Machine& m, platform::VideoMode mode,
                                               int variant) {
    m.set_mode(mode);
    draw_slide(m, variant);
    return m.cga_memory();
}
