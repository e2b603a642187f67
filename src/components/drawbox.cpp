/*
 * Draws a framed, filled box by writing character and attribute pairs straight into screen memory.
 * The corners are put in order, the style picks the frame characters, and the rows are then
 * written from top to bottom.
 */
#include <utility>

#include "components/toolkit.h"
#include "platform/machine/machine.h"

namespace components {

namespace {

// Four corners, then the horizontal and vertical line, as character codes of the PC's code page
// 437.
struct Frame {
    uint8_t tl, tr, bl, br, h, v;
};

Frame frame_of(int style) {
    switch (style) {
    case 1: return {218, 191, 192, 217, 196, 179};
    case 2: return {201, 187, 200, 188, 205, 186};
    case 3: return {213, 184, 212, 190, 205, 179};
    case 4: return {214, 183, 211, 189, 196, 186};
    // Any other style is itself the frame character: 42 draws the frame in "*".
    default: {
        uint8_t c = uint8_t(style);
        return {c, c, c, c, c, c};
    }
    }
}

}  // namespace

void DRAWBOX(int fill, int style, int frame, int page, int top, int left, int bottom, int right) {
    platform::Machine& m = platform::pc();
    uint16_t seg = toolkit_segment();
    uint16_t t = uint16_t(top), b = uint16_t(bottom), l = uint16_t(left), r = uint16_t(right);
    // Opposite corners may come in either order.
    if (t >= b) std::swap(t, b);
    if (l >= r) std::swap(l, r);
    const Frame f = frame_of(style);
    // Columns 22 and 62 leave 39 cells between them. With equal columns w is -1 and the inner
    // loops do not run.
    const int w = int(r) - int(l) - 1;
    auto put = [&](int row, int col, uint8_t ch, int attr) {
        uint16_t off = cell_offset(page, row, col);
        m.poke(seg, off, ch);
        m.poke(seg, uint16_t(off + 1), uint8_t(attr));
    };
    auto edge = [&](int row, uint8_t left_corner, uint8_t right_corner) {
        put(row, l, left_corner, frame);
        for (int i = 1; i <= w; ++i) put(row, l + i, f.h, frame);
        put(row, r, right_corner, frame);
    };
    edge(t, f.tl, f.tr);
    // A box one row high is finished with its top edge; going on would overwrite it with the
    // bottom corners.
    if (b == t) return;
    for (int row = t + 1; row < b; ++row) {
        put(row, l, f.v, frame);
        for (int i = 1; i <= w; ++i) put(row, l + i, ' ', fill);
        put(row, r, f.v, frame);
    }
    edge(b, f.bl, f.br);
}

}  // namespace components
