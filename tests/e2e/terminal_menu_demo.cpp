// A test program for the terminal front end (part of the test suite, not
// the product): a menu-like screen drawn straight into the emulated text
// memory, its highlight moved by Up and Down, every key shown on a status
// line as "ch,scan,shift", all 256 characters on four rows, and Esc to quit.
// G shows the 640 x 200 mode with text and a box, T goes back to text;
// ! crashes the program (a write to a page that allows none: a real fault
// that the sanitizers do not stop first) and @ aborts it, to see the
// terminal given back after a crash.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>

#include "platform/machine/machine.h"
#include "platform/terminal/terminal.h"
#include "platform/video/font.h"

using namespace platform;

namespace {

void print(Machine& m, int row, int col, const std::string& text, uint8_t attribute) {
    for (size_t i = 0; i < text.size() && col + int(i) < 80; ++i) {
        uint16_t off = uint16_t((row * 80 + col + int(i)) * 2);
        m.poke(0xB800, off, uint8_t(text[i]));
        m.poke(0xB800, uint16_t(off + 1), attribute);
    }
}

const char* kItems[] = {"S)et Up Slide Show", "O)ther Options", "R)un Slide Show", "Q)uit"};

void draw_item(Machine& m, int i, bool highlighted) {
    std::string text = kItems[i];
    text += std::string(30 - text.size(), ' ');
    if (highlighted) {
        print(m, 7 + 2 * i, 24, text, 0x70);
    } else {
        print(m, 7 + 2 * i, 24, text.substr(0, 2), 0x1E);
        print(m, 7 + 2 * i, 26, text.substr(2), 0x1B);
    }
}

void draw_screen(Machine& m, int highlight) {
    for (int r = 0; r < 25; ++r) print(m, r, 0, std::string(80, ' '), 0x17);
    print(m, 4, 20, "\xC9" + std::string(38, '\xCD') + "\xBB", 0x1F);
    for (int r = 5; r < 16; ++r) print(m, r, 20, "\xBA" + std::string(38, ' ') + "\xBA", 0x1F);
    print(m, 16, 20, "\xC8" + std::string(38, '\xCD') + "\xBC", 0x1F);
    print(m, 5, 30, "TERMINAL TEST MENU", 0x1E);
    for (int i = 0; i < 4; ++i) draw_item(m, i, i == highlight);
    // All 256 characters, 64 to a row.
    for (int c = 0; c < 256; ++c) {
        uint16_t off = uint16_t(((19 + c / 64) * 80 + 8 + c % 64) * 2);
        m.poke(0xB800, off, uint8_t(c));
        m.poke(0xB800, uint16_t(off + 1), 0x1F);
    }
    print(m, 24, 0, "Last key: none", 0x1F);
}

void draw_graphics(Machine& m) {
    m.set_mode(VideoMode::cga640);
    const Font& f = Font::system();
    auto set_row = [&](int line, int byte, uint8_t v) {
        m.poke(0xB800, uint16_t((line & 1) * 8192 + (line / 2) * 80 + byte), v);
    };
    std::string text = "GRAPHICS TEXT";
    for (size_t i = 0; i < text.size(); ++i)
        for (int y = 0; y < 8; ++y) set_row(80 + y, 30 + int(i), f.row(uint8_t(text[i]), y));
    for (int x = 20; x < 60; ++x) {
        set_row(60, x, 0xFF);
        set_row(110, x, 0xFF);
    }
}

}  // namespace

int main() {
    Machine m;
    std::string error;
    auto t = Terminal::open(m, error);
    if (!t) {
        std::fprintf(stderr, "terminal_menu_demo: %s\n", error.c_str());
        return 2;
    }
    m.attach(t.get());
    int highlight = 0;
    draw_screen(m, highlight);
    while (!m.quit_requested()) {
        KeyEvent k;
        if (!m.key_take(k)) continue;
        if (k.ch == 27) break;
        char line[64];
        std::snprintf(line, sizeof line, "Last key: %d,%d,%d      ", k.ch, k.scan, k.shift);
        if (m.mode() == VideoMode::text80) print(m, 24, 0, line, 0x1F);
        if (k.ch == 0 && (k.scan == 72 || k.scan == 80)) {
            draw_item(m, highlight, false);
            highlight = (highlight + (k.scan == 80 ? 1 : 3)) % 4;
            draw_item(m, highlight, true);
        } else if (k.ch == 'G') {
            draw_graphics(m);
        } else if (k.ch == '!') {
            void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            *static_cast<volatile int*>(page) = 1;
        } else if (k.ch == '@') {
            std::abort();
        } else if (k.ch == 'T') {
            m.set_mode(VideoMode::text80);
            draw_screen(m, highlight);
        }
    }
    m.attach(nullptr);
    t->shutdown();
    return 0;
}
