// A small program for the window front end's end-to-end test: it draws a
// text screen through the machine, logs every key it takes (and the
// keyboard status bytes) to the file named by its argument, switches to
// the 640 x 200 mode on "g", back to text on "t", and ends on Esc.
#include <cstdio>
#include <string>

#include "platform/launch/launch.h"
#include "platform/machine/machine.h"

using namespace platform;

namespace {

void put(Machine& m, int row, int col, const std::string& text, uint8_t attr) {
    for (size_t i = 0; i < text.size(); ++i) {
        uint16_t off = uint16_t((row * 80 + col + int(i)) * 2);
        m.poke(0xB800, off, uint8_t(text[i]));
        m.poke(0xB800, uint16_t(off + 1), attr);
    }
}

void draw_text_screen(Machine& m) {
    m.set_mode(VideoMode::text80);
    m.set_cursor_shape(0x20, 0);  // hidden: the picture does not blink
    m.set_colour_select(0x01);    // blue border
    for (int r = 0; r < 25; ++r) put(m, r, 0, std::string(80, ' '), 0x17);
    std::string rule(42, '\xCD');
    rule.front() = '\xC9';
    rule.back() = '\xBB';
    put(m, 1, 19, rule, 0x1F);
    put(m, 2, 19, "\xBA       LANTERNA window end-to-end       \xBA", 0x1E);
    rule.front() = '\xC8';
    rule.back() = '\xBC';
    put(m, 3, 19, rule, 0x1F);
    for (int c = 0; c < 16; ++c)
        put(m, 5, 8 + c * 4, std::string{' ', char('0' + c % 10), ' '},
            uint8_t((c % 8) << 4 | (15 - c)));
    for (int c = 0; c < 256; ++c)
        put(m, 7 + c / 64, 8 + c % 64, std::string(1, char(c)), uint8_t(0x10 | (c % 15 + 1)));
    put(m, 13, 10, " M)ain menu item highlighted ", 0x70);
    put(m, 14, 10, " S)etup ", 0x1B);
    put(m, 22, 2, "Esc ends; g graphics; t text", 0x13);
}

void draw_graphics_screen(Machine& m) {
    m.set_mode(VideoMode::cga640);
    m.set_colour_select(0x0E);  // yellow on black
    auto& v = m.cga_memory();
    for (int y = 0; y < 200; ++y) {
        int base = (y % 2) * 8192 + (y / 2) * 80;
        for (int b = 0; b < 80; ++b) {
            uint8_t bits = 0;
            if ((y / 10 + b / 5) % 2 == 0) bits = 0xFF;        // a chequer board
            if (y == b * 2 || y == 199 - b * 2) bits ^= 0x81;  // two diagonals of ticks
            v[size_t(base + b)] = bits;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    FILE* log = argc > 1 ? std::fopen(argv[1], "w") : nullptr;
    Machine machine(Machine::adapter_from_environment());
    set_pc(&machine);
    std::string error;
    LaunchOptions options;
    options.title = "LANTERNA window test";
    auto session = launch(machine, error, options);
    if (!session) {
        std::fprintf(stderr, "window_demo: %s\n", error.c_str());
        return 1;
    }
    if (log) {
        std::fprintf(log, "frontend %s\n", frontend_name(session->kind()));
        std::fflush(log);
    }
    draw_text_screen(machine);
    uint8_t last_status = 0xFF;
    for (;;) {
        uint8_t status = machine.read_kb_status1();
        if (log && status != last_status) {
            std::fprintf(log, "status %02X\n", status);
            std::fflush(log);
            last_status = status;
        }
        KeyEvent k;
        if (!machine.key_take(k)) continue;
        if (log) {
            std::fprintf(log, "key %d %d %d\n", k.ch, k.scan, k.shift);
            std::fflush(log);
        }
        if (k.ch == 27) break;
        if (k.ch == 'g') draw_graphics_screen(machine);
        if (k.ch == 't') draw_text_screen(machine);
    }
    session->end();
    if (log) std::fclose(log);
    return 0;
}
