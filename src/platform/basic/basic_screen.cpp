/*
 * Draws text by writing character and attribute pairs straight into the emulated machine's video
 * memory. The mode and cursor are read back from the machine on each call, while the colours sit
 * in one shared object that screen_color changes and screen_attribute packs into a byte. Clearing,
 * printing and scrolling put their cells in place through put_cell. Rows and columns count from 1
 * here and from 0 in the machine's cursor, so every crossing adds or subtracts 1.
 */
#include "platform/basic/basic_screen.h"

#include <cstdint>

#include "platform/machine/machine.h"

namespace platform {

namespace {

struct Colours {
    int foreground = 7;
    int background = 0;
};

Colours& colours() {
    static Colours c;
    return c;
}

bool text_mode(VideoMode m) {
    return m == VideoMode::text80 || m == VideoMode::text40 || m == VideoMode::mono80;
}

int columns_of(VideoMode m) { return m == VideoMode::text40 ? 40 : 80; }

uint16_t text_segment(VideoMode m) { return m == VideoMode::mono80 ? 0xB000 : 0xB800; }

// Row and column must already be in range, as nothing is checked here. With 80 columns, row 2,
// column 1 gives offset 160: the character goes there and its attribute to 161.
void put_cell(Machine& m, int row, int col, uint8_t ch, uint8_t attr) {
    int cols = columns_of(m.mode());
    uint16_t off = uint16_t(((row - 1) * cols + (col - 1)) * 2);
    m.poke(text_segment(m.mode()), off, ch);
    m.poke(text_segment(m.mode()), uint16_t(off + 1), attr);
}

// Moves rows 2-25 up by one and blanks row 25.
void scroll_up(Machine& m) {
    int cols = columns_of(m.mode());
    uint16_t seg = text_segment(m.mode());
    // The copy must run upwards: each byte is read from one row further on before the loop
    // overwrites that place. With 80 columns it moves 3840 bytes.
    for (int i = 0; i < 24 * cols * 2; ++i)
        m.poke(seg, uint16_t(i), m.peek(seg, uint16_t(i + cols * 2)));
    for (int col = 1; col <= cols; ++col) put_cell(m, 25, col, ' ', uint8_t(screen_attribute()));
}

}  // namespace

void screen_color(int foreground, int background, int border) {
    Colours& c = colours();
    if (foreground >= 0) c.foreground = foreground & 31;
    if (background >= 0) c.background = background & 7;
    if (border >= 0) {
        Machine& m = pc();
        // Only the low four bits carry the border; the upper four go back out as they were.
        m.out(0x3D9, uint8_t((m.colour_select() & 0xF0) | (border & 0x0F)));
    }
}

int screen_attribute() {
    const Colours& c = colours();
    // Foreground 20 on background 1 gives 0x80 | 0x10 | 4 = 0x94: bit 16 of the foreground becomes
    // the blink bit.
    return (c.foreground & 16 ? 0x80 : 0) | (c.background << 4) | (c.foreground & 15);
}

void screen_cls() {
    Machine& m = pc();
    if (text_mode(m.mode())) {
        uint8_t attr = uint8_t(screen_attribute());
        for (int row = 1; row <= 25; ++row)
            for (int col = 1; col <= columns_of(m.mode()); ++col) put_cell(m, row, col, ' ', attr);
    } else {
        m.cga_memory().fill(0);
    }
    m.set_cursor_pos(0, 0);
}

void screen_locate(int row, int column, int visible, int start, int stop) {
    Machine& m = pc();
    const Cursor& cur = m.cursor();
    // Any value out of range, not just -1, keeps the present row or column.
    int r = row >= 1 && row <= 25 ? row - 1 : cur.row;
    int c = column >= 1 && column <= columns_of(m.mode()) ? column - 1 : cur.col;
    m.set_cursor_pos(r, c);
    // Without a shape argument the shape is not written at all.
    if (visible < 0 && start < 0 && stop < 0) return;
    uint8_t s = uint8_t(cur.start & 0x1F);
    uint8_t e = cur.stop;
    // Bit 0x20 of the start line holds the hidden flag, so it is split off here and joined again
    // below.
    bool hidden = (cur.start & 0x20) != 0;
    if (start >= 0) {
        s = uint8_t(start & 0x1F);
        e = uint8_t((stop >= 0 ? stop : start) & 0x1F);
    } else if (stop >= 0) {
        e = uint8_t(stop & 0x1F);
    }
    if (visible >= 0) hidden = visible == 0;
    m.set_cursor_shape(uint8_t(s | (hidden ? 0x20 : 0)), e);
}

void screen_print(const std::string& text, bool newline) {
    Machine& m = pc();
    if (!text_mode(m.mode())) return;
    const int cols = columns_of(m.mode());
    int row = m.cursor().row + 1;
    int col = m.cursor().col + 1;
    const uint8_t attr = uint8_t(screen_attribute());
    for (char ch : text) {
        // The wrap waits for the next character, so text that just fills row 25 does not scroll
        // inside the loop. The step after the loop then moves down once, even when a newline is
        // also asked for.
        if (col > cols) {
            col = 1;
            if (++row > 25) {
                scroll_up(m);
                row = 25;
            }
        }
        put_cell(m, row, col, uint8_t(ch), attr);
        ++col;
    }
    // A full row moves the cursor to the next one, as a line end does.
    if (newline || col > cols) {
        col = 1;
        if (++row > 25) {
            scroll_up(m);
            row = 25;
        }
    }
    m.set_cursor_pos(row - 1, col - 1);
}

}  // namespace platform
