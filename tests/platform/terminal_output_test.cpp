// The terminal front end's output: colour mapping, cells from the text
// screen, and the changed-cells writer checked by replaying its bytes on a
// small terminal model, with the byte counts of a menu screen.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/machine/machine.h"
#include "platform/terminal/cell_writer.h"
#include "platform/terminal/cells.h"
#include "platform/terminal/colours.h"
#include "platform/video/cp437.h"

using namespace platform;
using namespace platform::term;

namespace {

// A terminal model that understands what CellWriter sends: cursor
// positioning (CUP, CUF), SGR (bold, underline, blink, 256-colour, direct,
// ANSI colours), erase display, and UTF-8 text. Colours are kept as the
// SGR parameters that set them, mapped back to colour card numbers.
class Screen {
public:
    // Every cell starts as a default Cell, the same value that an erase stores again.
    Screen(int cols, int rows, ColourDepth depth) : cols_(cols), rows_(rows), depth_(depth) {
        cells_.assign(size_t(cols * rows), Cell{});
    }

    // Cursor, pen and cells carry over from one call to the next, so a second frame's bytes land
    // on top of the first, as on a real terminal. A failed assertion leaves only this function,
    // not the test that called it.
    void feed(const std::string& s) {
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\x1b') {
                ASSERT_LT(i + 1, s.size());
                ASSERT_EQ(s[i + 1], '[') << "only CSI is expected";
                // Parameter bytes lie below 0x40, so the first byte from 0x40 to 0x7E ends the
                // sequence: ESC [ 38;5;19m reaches csi() as "38;5;19" and 'm'.
                size_t j = i + 2;
                while (j < s.size() && !(s[j] >= 0x40 && s[j] <= 0x7E)) ++j;
                ASSERT_LT(j, s.size());
                csi(s.substr(i + 2, j - i - 2), s[j]);
                i = j + 1;
                continue;
            }
            char32_t u = 0;
            unsigned char b = static_cast<unsigned char>(s[i]);
            // The lead byte gives the length and the top bits of the character; each following
            // byte adds six. E2 98 BA is three bytes long: 2, then 0x98, then 0x263A.
            int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            u = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
            for (int k = 1; k < len; ++k)
                u = (u << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            i += size_t(len);
            // Cursor moves are not checked when they arrive, so a bad position shows up here, at
            // the first character written there.
            ASSERT_TRUE(row_ >= 0 && row_ < rows_ && col_ >= 0 && col_ < cols_)
                << "text off the screen";
            Cell& c = cells_[size_t(row_ * cols_ + col_)];
            c = pen_;
            c.ch = u;
            // In the last column the cursor stays put, so a writer that counted on wrapping to the
            // next row would overwrite this cell and fail the comparison.
            if (col_ < cols_ - 1) ++col_;  // no autowrap
        }
    }

    const Cell& at(int r, int c) const { return cells_[size_t(r * cols_ + c)]; }

private:
    // Inverts append_colour by trying all 16 card colours and comparing the text. This needs 16
    // different results, otherwise the lower number would win. Returns -1 if none matches.
    static int cga_of_256(int n) {
        for (int c = 0; c < 16; ++c) {
            std::string s;
            append_colour(s, c, false, ColourDepth::indexed256);
            if (s == "38;5;" + std::to_string(n)) return c;
        }
        return -1;
    }
    static int cga_of_rgb(int r, int g, int b) {
        for (int c = 0; c < 16; ++c) {
            std::string s;
            append_colour(s, c, false, ColourDepth::direct);
            if (s ==
                "38;2;" + std::to_string(r) + ";" + std::to_string(g) + ";" + std::to_string(b))
                return c;
        }
        return -1;
    }
    // Takes ANSI numbers 0 to 15, with the bright ones from 8 up: 4 gives card colour 1, and 12
    // gives 9.
    static int cga_of_ansi(int a) {
        for (int c = 0; c < 16; ++c)
            if (ansi_of_cga(c) == a) return c;
        return -1;
    }

    void csi(const std::string& params, char final) {
        std::vector<int> p;
        // -1 marks a parameter that was left empty, which is not the same as a written 0.
        int v = -1;
        for (char ch : params) {
            if (ch == ';') {
                p.push_back(v);
                v = -1;
            } else {
                v = (v < 0 ? 0 : v * 10) + (ch - '0');
            }
        }
        // The last parameter has no semicolon after it. An empty string therefore still yields one
        // entry, and ESC [ m is handled as a reset.
        p.push_back(v);
        // Gives the default for a parameter that is absent or empty, so ESC [ H means row 1,
        // column 1.
        auto arg = [&](size_t k, int d) { return k < p.size() && p[k] >= 0 ? p[k] : d; };
        switch (final) {
        case 'H':
            // CUP counts from 1 and the model from 0: "3;11" goes to row 2, column 10.
            row_ = arg(0, 1) - 1;
            col_ = arg(1, 1) - 1;
            break;
        case 'C': col_ += arg(0, 1); break;
        // Clears the whole screen whatever the parameter says, and leaves cursor and pen as they
        // are.
        case 'J': cells_.assign(cells_.size(), Cell{}); break;
        case 'm':
            for (size_t k = 0; k < p.size(); ++k) {
                int n = p[k] < 0 ? 0 : p[k];
                if (n == 0) {
                    pen_ = Cell{};
                    bright_ = false;
                } else if (n == 1) {
                    pen_.attrs |= attr::bold;
                } else if (n == 4) {
                    pen_.attrs |= attr::underline;
                } else if (n == 5) {
                    pen_.attrs |= attr::blink;
                } else if (n == 38 || n == 48) {
                    int c = -1;
                    if (arg(k + 1, 0) == 5) {
                        c = cga_of_256(arg(k + 2, 0));
                        // Skips the numbers that belong to the colour. Otherwise the 5 in 38;5;n
                        // would also be read as blink.
                        k += 2;
                    } else {
                        c = cga_of_rgb(arg(k + 2, 0), arg(k + 3, 0), arg(k + 4, 0));
                        k += 4;
                    }
                    // A colour that is not one of the 16 the writer may send fails here, before -1
                    // could be stored as a colour.
                    ASSERT_GE(c, 0);
                    (n == 38 ? pen_.fg : pen_.bg) = uint8_t(c);
                } else if (n >= 30 && n <= 37) {
                    pen_.fg = uint8_t(cga_of_ansi(n - 30));
                } else if (n >= 40 && n <= 47) {
                    pen_.bg = uint8_t(cga_of_ansi(n - 40));
                } else if (n >= 90 && n <= 97) {
                    // Bright colours are ANSI 8 to 15: 94 becomes 12, which is card colour 9.
                    pen_.fg = uint8_t(cga_of_ansi(n - 90 + 8));
                } else if (n >= 100 && n <= 107) {
                    pen_.bg = uint8_t(cga_of_ansi(n - 100 + 8));
                }
            }
            break;
        default: FAIL() << "unexpected CSI final " << final;
        }
    }

    int cols_, rows_;
    ColourDepth depth_;
    std::vector<Cell> cells_;
    Cell pen_;
    bool bright_ = false;
    int row_ = 0, col_ = 0;
};

// The cell as the model shows it for depth `d` (ansi8 turns bright into bold).
Cell as_sent(Cell c, ColourDepth d) {
    // With eight colours, yellow (14) is expected as bold plus colour 6.
    if (d == ColourDepth::ansi8 && (c.fg & 8)) {
        c.attrs |= attr::bold;
        c.fg &= 7;
    }
    return c;
}

// Compares the frame, placed at `top` and `left`, with the model. Cells outside that rectangle are
// not looked at.
void expect_shows(const Screen& s, const CellFrame& f, int top, int left, ColourDepth d) {
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            Cell want = as_sent(cell_at(f, r, c), d);
            const Cell& got = s.at(top + r, left + c);
            ASSERT_EQ(got.ch, want.ch) << r << "," << c;
            ASSERT_EQ(got.fg & (d == ColourDepth::ansi8 ? 7 : 15), want.fg) << r << "," << c;
            ASSERT_EQ(got.bg, want.bg) << r << "," << c;
            ASSERT_EQ(got.attrs, want.attrs) << r << "," << c;
        }
}

void print(Machine& m, int row, int col, const std::string& text, uint8_t attribute) {
    for (size_t i = 0; i < text.size(); ++i) {
        // Each cell is a character byte followed by its attribute byte, 80 cells to a row: row 4,
        // column 20 starts at offset 680.
        uint16_t off = uint16_t((row * 80 + col + int(i)) * 2);
        m.poke(0xB800, off, uint8_t(text[i]));
        m.poke(0xB800, uint16_t(off + 1), attribute);
    }
}

// A menu like the programs' main menu: a blue screen, a boxed menu with a
// drop shadow, entries with coloured hot keys, one highlighted entry.
void draw_menu(Machine& m, int highlight) {
    // Fills the whole screen first, so a second call with another highlight leaves nothing of the
    // earlier picture. Everything below is painted over this.
    for (int r = 0; r < 25; ++r) print(m, r, 0, std::string(80, '\xB0'), 0x17);
    print(m, 4, 20, "\xC9" + std::string(38, '\xCD') + "\xBB", 0x1F);
    for (int r = 5; r < 16; ++r) {
        print(m, r, 20, "\xBA" + std::string(38, ' ') + "\xBA", 0x1F);
        // The box covers columns 20 to 59, so the shadow takes 60 and 61.
        print(m, r, 60, "  ", 0x00);
    }
    print(m, 16, 20, "\xC8" + std::string(38, '\xCD') + "\xBC", 0x1F);
    print(m, 17, 22, std::string(40, ' '), 0x00);
    print(m, 5, 30, "M A I N   M E N U", 0x1E);
    const char* items[] = {"S)et Up Slide Show", "O)ther Options", "R)un Slide Show", "Q)uit"};
    for (int i = 0; i < 4; ++i) {
        int row = 7 + 2 * i;
        if (i == highlight) {
            // Padded to 30 columns, the same width as the 2 + 28 of a plain entry, so moving the
            // highlight changes the same columns in both rows.
            print(m, row, 24,
                  std::string(items[i]) + std::string(30 - std::string(items[i]).size(), ' '),
                  0x70);
        } else {
            print(m, row, 24, std::string(items[i], 2), 0x1E);
            print(
                m, row, 26,
                std::string(items[i] + 2) + std::string(28 - std::string(items[i] + 2).size(), ' '),
                0x1B);
        }
    }
    print(m, 15, 24, "Choose S, O, R or Q \xCD>", 0x1F);
    // The prompt is 22 characters long from column 24, so the answer letter stands right behind
    // it. `highlight` must be 0 to 3 here.
    print(m, 15, 46, std::string(1, "SORQ"[highlight]), 0x1E);
}

}  // namespace

TEST(TerminalColours, NearestFixedColoursOfThe256) {
    // All results are 16 or higher, in the colour cube or the grey ramp, because terminal themes
    // commonly redefine 0 to 15. Brown AA5500 is nearest to cube levels 175, 95, 0: 16 + 3 * 36 +
    // 1 * 6 = 130.
    const int expected[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                              240, 63, 83, 87, 203, 207, 227, 231};
    for (int c = 0; c < 16; ++c) {
        std::string s;
        append_colour(s, c, false, ColourDepth::indexed256);
        EXPECT_EQ(s, "38;5;" + std::to_string(expected[c])) << c;
    }
    EXPECT_EQ(nearest_xterm256(0xAA5500), 130);  // brown stays brown, not the theme's yellow
}

TEST(TerminalColours, DirectAndAnsi) {
    std::string s;
    append_colour(s, 6, true, ColourDepth::direct);
    EXPECT_EQ(s, "48;2;170;85;0");
    // CGA numbering to curses numbering: blue and red trade places.
    const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int c = 0; c < 16; ++c) EXPECT_EQ(ansi_of_cga(c), ansi[c]) << c;
    s.clear();
    append_colour(s, 9, false, ColourDepth::ansi16);
    // Blue is ANSI 4, so bright blue is 90 + 4. With eight colours below only 34 remains, and the
    // brightness has to travel as bold.
    EXPECT_EQ(s, "94");
    s.clear();
    append_colour(s, 9, false, ColourDepth::ansi8);
    EXPECT_EQ(s, "34");
}

TEST(TerminalColours, DepthFromTerminal) {
    // The text decides before the count does: "24bit" gives direct colour even with 8 colours
    // reported. An unknown count of -1 falls back to eight.
    EXPECT_EQ(colour_depth(256, "truecolor"), ColourDepth::direct);
    EXPECT_EQ(colour_depth(8, "24bit"), ColourDepth::direct);
    EXPECT_EQ(colour_depth(256, ""), ColourDepth::indexed256);
    EXPECT_EQ(colour_depth(16, ""), ColourDepth::ansi16);
    EXPECT_EQ(colour_depth(8, ""), ColourDepth::ansi8);
    EXPECT_EQ(colour_depth(-1, ""), ColourDepth::ansi8);
}

TEST(TerminalCells, ColourAndMonochromeAttributes) {
    // 0x9E is 1001 1110 in binary: the top bit is blink, the next three are background 1, the low
    // four are foreground 14.
    Cell c = colour_cell(0x01, 0x9E);
    EXPECT_EQ(c.ch, U'\u263A');
    EXPECT_EQ(c.fg, 14);
    EXPECT_EQ(c.bg, 1);
    EXPECT_EQ(c.attrs, attr::blink);

    struct MonoCase {
        uint8_t a;
        uint8_t fg, bg, attrs;
        char32_t ch;
    };
    // Monochrome attributes are special cases rather than colour numbers: a low part of 1 means
    // underline, 0x70 is reverse, and 0x00 and 0x08 hide the character, so a blank is expected in
    // place of the 'A'.
    const MonoCase mono[] = {
        {0x07, 7, 0, 0, U'A'},
        {0x0F, 15, 0, attr::bold, U'A'},
        {0x01, 7, 0, attr::underline, U'A'},
        {0x89, 15, 0, attr::bold | attr::underline | attr::blink, U'A'},
        {0x70, 0, 7, 0, U'A'},
        {0x00, 0, 0, 0, U' '},
        {0x08, 0, 0, 0, U' '},
    };
    for (const MonoCase& mc : mono) {
        Cell m = mono_cell('A', mc.a);
        EXPECT_EQ(m.fg, mc.fg) << int(mc.a);
        EXPECT_EQ(m.bg, mc.bg) << int(mc.a);
        EXPECT_EQ(m.attrs, mc.attrs) << int(mc.a);
        EXPECT_EQ(m.ch, mc.ch) << int(mc.a);
    }
}

TEST(TerminalCells, TextScreensOfEachMode) {
    Machine m;
    for (int c = 0; c < 256; ++c) {
        m.poke(0xB800, uint16_t(c * 2), uint8_t(c));
        m.poke(0xB800, uint16_t(c * 2 + 1), 0x1F);
    }
    CellFrame f;
    text_cells(m, f);
    for (int c = 0; c < 256; ++c) EXPECT_EQ(f[size_t(c)].ch, cp437_to_unicode(uint8_t(c))) << c;

    m.set_mode(VideoMode::text40);
    // Offset 2 is column 1 of 40, which fills columns 2 and 3 of the frame: the character on the
    // left, a blank with the same background on the right.
    m.poke(0xB800, 2, 'B');
    m.poke(0xB800, 3, 0x4E);
    text_cells(m, f);
    EXPECT_EQ(cell_at(f, 0, 2).ch, U'B');
    EXPECT_EQ(cell_at(f, 0, 3).ch, U' ');
    EXPECT_EQ(cell_at(f, 0, 3).bg, 4);

    // The monochrome adapter keeps its text at segment B000, not B800.
    Machine mono(Adapter::mono);
    mono.poke(0xB000, 0, 'M');
    mono.poke(0xB000, 1, 0x70);
    text_cells(mono, f);
    EXPECT_EQ(cell_at(f, 0, 0).ch, U'M');
    EXPECT_EQ(cell_at(f, 0, 0).bg, 7);
}

TEST(TerminalWriter, ReplaysToTheSameScreenAtEveryDepth) {
    for (ColourDepth d :
         {ColourDepth::indexed256, ColourDepth::direct, ColourDepth::ansi16, ColourDepth::ansi8}) {
        Machine m;
        draw_menu(m, 0);
        m.poke(0xB800, 1, 0x9C);  // a blinking cell
        CellFrame first, second;
        text_cells(m, first);
        CellWriter w(d);
        // The model is wider and taller than the frame, so the offset of 2 rows and 10 columns is
        // tested too.
        w.set_width(100);
        Screen screen(100, 30, d);
        std::string out;
        // Without a previous frame the writer cannot leave out cells as unchanged.
        w.frame(nullptr, first, 2, 10, out);
        screen.feed(out);
        expect_shows(screen, first, 2, 10, d);

        // Repainting also removes the blink from the first cell, so the writer has to switch an
        // attribute off again.
        draw_menu(m, 2);
        print(m, 24, 0, "x", 0x4F);
        print(m, 24, 79, "y", 0x2E);
        text_cells(m, second);
        // Only the new bytes are replayed. The model keeps the first frame, so a changed cell the
        // writer missed would still show its old content.
        out.clear();
        w.frame(&first, second, 2, 10, out);
        screen.feed(out);
        expect_shows(screen, second, 2, 10, d);
    }
}

TEST(TerminalWriter, MenuByteCounts) {
    Machine m;
    draw_menu(m, 0);
    CellFrame a, b;
    text_cells(m, a);
    CellWriter w(ColourDepth::indexed256);
    w.set_width(80);
    std::string full;
    w.frame(nullptr, a, 0, 0, full);
    // For 2000 cells this allows about 8 bytes each. The shaded background alone takes 3 bytes of
    // UTF-8 per cell, so colours cannot be sent again for every cell.
    EXPECT_LE(full.size(), 16u * 1024);

    draw_menu(m, 1);
    text_cells(m, b);
    std::string move;
    w.frame(&a, b, 0, 0, move);
    EXPECT_GT(move.size(), 0u);
    // Two entries of 30 columns and the answer letter change, 61 cells in all.
    EXPECT_LE(move.size(), 300u);

    std::string none;
    // Equal frames must send nothing at all, not even a cursor move or a reset.
    w.frame(&b, b, 0, 0, none);
    EXPECT_TRUE(none.empty());
}
