// The graphics modes in a terminal: the symbol that draws a two-colour
// cell, the cells of whole screens (lines stay continuous, text stays
// text), and the pixel pictures: sixel and kitty output read back by
// small decoders here, whole and band by band.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>
#include <zlib.h>

#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "platform/terminal/graphics_cells.h"
#include "platform/terminal/pixel_screen.h"
#include "platform/terminal/symbol_table.h"
#include "platform/video/font.h"
#include "platform/video/render.h"

using namespace platform;
using namespace platform::term;

namespace {

// Row y of a cell is byte y of the 64-bit word, with the top row in the lowest byte and the
// leftmost pixel in the highest bit of its byte. So row_bits(2, 0x0F) is 0x0F0000: the right half
// of the third row. The symbols expected below hold only for this layout.
uint64_t row_bits(int y, uint8_t bits = 0xFF) { return uint64_t(bits) << (8 * y); }
uint64_t column_bits(int x) {
    uint64_t v = 0;
    for (int y = 0; y < 8; ++y) v |= row_bits(y, uint8_t(0x80 >> x));
    return v;
}

// The colour index (0-3) of picture pixel (x, y) of 640, as the screen shows it.
int picture_pixel(const Machine& m, int x, int y) {
    // CGA memory is interlaced: even lines start at byte 0 and odd lines at 8192, each 80 bytes
    // long. Pixel (165, 81) is in byte 8192 + 40 * 80 + 20.
    uint8_t b = m.cga_memory()[size_t(y & 1) * 8192 + size_t(y / 2) * 80 + size_t(x / 8)];
    if (m.mode() == VideoMode::cga640) return (b >> (7 - x % 8)) & 1;
    // In 320 mode a pixel has two bits and covers two of the 640 columns, so x = 4 and x = 5 both
    // take the shift 6 - 2 * 2 = 2.
    return (b >> (6 - 2 * ((x % 8) / 2))) & 3;
}

// A terminal that understands cursor positioning and sixel images, with
// cells of cw x ch pixels: what the output paints, as colour indices.
struct SixelCanvas {
    int cw, ch, cols, rows;
    // -1 marks a pixel that nothing has painted. It equals no colour index, so a hole in the
    // output fails the comparison instead of passing as background.
    std::vector<int> px;
    SixelCanvas(int cw_, int ch_, int cols_, int rows_)
        : cw(cw_),
          ch(ch_),
          cols(cols_),
          rows(rows_),
          px(size_t(cw * cols) * size_t(ch * rows), -1) {}

    // Paints on top of what earlier calls left, so a partial update can be applied to the same
    // canvas and the result checked as a whole. The cursor starts at the top left on each call. Of
    // the escape sequences, only cursor positioning and sixel images have an effect; the rest are
    // stepped over.
    void paint(const std::string& s) {
        int row = 0, col = 0;
        for (size_t i = 0; i < s.size();) {
            if (s.compare(i, 2, "\x1b[") == 0) {
                size_t end = s.find_first_of("HJmq", i + 2);
                ASSERT_NE(end, std::string::npos);
                if (s[end] == 'H') {
                    std::string args = s.substr(i + 2, end - i - 2);
                    size_t semi = args.find(';');
                    // Cursor positions count from 1 in the terminal and from 0 here. A sequence
                    // with a row alone means the first column.
                    row = std::stoi(args.substr(0, semi)) - 1;
                    col = semi == std::string::npos ? 0 : std::stoi(args.substr(semi + 1)) - 1;
                }
                i = end + 1;
            } else if (s.compare(i, 2, "\x1bP") == 0) {
                size_t end = s.find("\x1b\\", i);
                ASSERT_NE(end, std::string::npos);
                // The image's top left pixel is the corner of the cursor's cell: with cells of 10
                // x 20, row 4 and column 18 give pixel (180, 80).
                image(s.substr(i, end - i), col * cw, row * ch);
                i = end + 2;
            } else {
                ++i;
            }
        }
    }

    void image(const std::string& d, int x0, int y0) {
        // The parameters before the 'q' are skipped; the sixel data starts right after it.
        size_t i = d.find('q') + 1;
        int colour = 0, x = 0, band = 0;
        while (i < d.size()) {
            char c = d[i];
            auto number = [&] {
                size_t start = i;
                while (i < d.size() && isdigit(uint8_t(d[i]))) ++i;
                return std::stoi(d.substr(start, i - start));
            };
            if (c == '"') {  // raster attributes
                while (i < d.size() && d[i] != '#') ++i;
            } else if (c == '#') {
                ++i;
                // The register number itself is taken as the colour index, so the sender has to
                // use registers 0 to 3 for the screen's colours. A definition such as
                // #1;2;100;100;100 also selects its register; its colour values are passed over.
                colour = number();
                if (i < d.size() && d[i] == ';') {  // a colour definition
                    while (i < d.size() && (d[i] == ';' || isdigit(uint8_t(d[i])))) ++i;
                }
            } else if (c == '$') {
                // '$' goes back to the left edge of the same band, so that another colour can be
                // laid over it.
                x = 0;
                ++i;
            } else if (c == '-') {
                x = 0;
                ++band;
                ++i;
            } else if (c == '!') {
                ++i;
                // A repeat count: "!14~" paints 14 columns with all six pixels set.
                int n = number();
                char s = d[i++];
                for (int k = 0; k < n; ++k) put(x0 + x++, y0 + band * 6, s - 63, colour);
            } else if (c >= '?' && c <= '~') {
                // '?' is 63 and stands for no pixels, '~' is 126 and stands for all six.
                put(x0 + x++, y0 + band * 6, c - 63, colour);
                ++i;
            } else {
                ++i;
            }
        }
    }

    // Bit 0 is the top pixel of the column. Clear bits leave the canvas as it was, which is what
    // lets several colours share a band.
    void put(int x, int y, int bits, int colour) {
        for (int r = 0; r < 6; ++r) {
            if (!(bits & (1 << r))) continue;
            ASSERT_LT(x, cw * cols);
            // A picture whose last band reaches below the canvas is cut off there, while one that
            // runs past the right edge fails the test.
            if (y + r < ch * rows) px[size_t(y + r) * size_t(cw * cols) + size_t(x)] = colour;
        }
    }
    int at(int x, int y) const { return px[size_t(y) * size_t(cw * cols) + size_t(x)]; }
};

// Picture pixels [from, to) under pixel i of n.
int span_from(int i, int n, int size) { return i * size / n; }
// The end is rounded up and the start down, so neighbouring spans may share a pixel when the
// picture is shrunk. For 480 pixels over 640, pixel 0 covers [0, 2) and pixel 1 covers [1, 3). No
// screen pixel falls between two spans, so a thin line cannot vanish.
int span_to(int i, int n, int size) {
    return std::max((i * size + size + n - 1) / n, span_from(i, n, size) + 1);
}

// Every pixel of the sixel picture against the screen it stands for: the
// highest colour index under it (ink wherever any pixel under it is ink).
void expect_picture(const SixelCanvas& c, const SixelGeometry& g, const Machine& m) {
    int wrong = 0;
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
            int want = 0;
            for (int sy = span_from(y, g.height, 200); sy < span_to(y, g.height, 200); ++sy)
                for (int sx = span_from(x, g.width, 640); sx < span_to(x, g.width, 640); ++sx)
                    want = std::max(want, picture_pixel(m, sx, sy));
            // Mismatches are counted and reported once at the end; an expectation for each pixel
            // could print hundreds of thousands of failures.
            if (c.at(g.col * c.cw + x, g.row * c.ch + y) != want) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Two variants differ in the diagonal's colour, the circle's size and colour and the position of
// the filled box, so going from one to the other changes many parts of the screen. The frame stays
// the same.
void draw(Machine& m, int variant) {
    Graphics g(m);
    g.box(0, 0, g.width() - 1, 199, 1);
    g.line(0, 0, g.width() - 1, 199, 1 + variant % 3);
    g.circle(g.width() / 2, 100, 60 + variant * 5, 1 + (variant + 1) % 3);
    g.box(30, 30 + variant, 90, 70, 1, true);
}

// The kitty images in `s`: image number -> its pixels (0xRRGGBB).
std::map<int, std::vector<uint32_t>> kitty_images(const std::string& s) {
    std::map<int, std::vector<uint32_t>> out;
    std::string data;
    // The number is kept between chunks: a continuation chunk need not repeat the i= key of the
    // first.
    int id = -1;
    for (size_t i = 0; (i = s.find("\x1b_G", i)) != std::string::npos;) {
        size_t semi = s.find(';', i), end = s.find("\x1b\\", i);
        std::string keys = s.substr(i + 3, semi - i - 3);
        if (size_t at = keys.find("i="); at != std::string::npos)
            id = std::stoi(keys.substr(at + 2));
        // The payload is gathered until a chunk says m=0. Base64 and zlib are undone only then,
        // since both run across the chunk borders.
        data += s.substr(semi + 1, end - semi - 1);
        if (keys.find("m=0") != std::string::npos) {
            std::string packed;
            uint32_t v = 0;
            int bits = 0;
            for (char c : data) {
                if (c == '=') break;
                // Each character adds six bits. Old bits that shift out at the top of v have
                // already been written out.
                v = v << 6 |
                    uint32_t(std::string(
                                 "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
                                 .find(c));
                // A byte is complete as soon as eight bits are waiting. "eJ" gives the values 30
                // and 9, twelve bits in all: the top eight are 0x78 and four stay for the next
                // byte.
                if ((bits += 6) >= 8) packed += char((v >> (bits -= 8)) & 0xFF);
            }
            std::vector<uint8_t> rgb(640 * 8 * 3);
            // uncompress takes the buffer's capacity in n and returns the real size there. The
            // buffer is one text row, 640 x 8 pixels of three bytes, and a larger picture gives an
            // error rather than Z_OK.
            uLongf n = uLongf(rgb.size());
            EXPECT_EQ(uncompress(rgb.data(), &n, reinterpret_cast<const Bytef*>(packed.data()),
                                 uLong(packed.size())),
                      Z_OK);
            std::vector<uint32_t>& image = out[id];
            for (size_t p = 0; p + 2 < rgb.size(); p += 3)
                image.push_back(uint32_t(rgb[p]) << 16 | rgb[p + 1] << 8 | rgb[p + 2]);
            data.clear();
        }
        i = end;
    }
    return out;
}

}  // namespace

TEST(TerminalSymbols, ThinLinesBecomeTheNearestLine) {
    struct Case {
        uint64_t ink;
        char32_t ch;
    };
    for (Case c :
         {Case{row_bits(0), U'▔'}, Case{row_bits(1), U'▔'}, Case{row_bits(2), U'━'},
          Case{row_bits(3), U'━'}, Case{row_bits(4), U'━'}, Case{row_bits(5), U'━'},
          Case{row_bits(7), U'▁'}, Case{column_bits(0), U'▏'}, Case{column_bits(1), U'▎'},
          Case{column_bits(3), U'│'}, Case{column_bits(5), U'│'}, Case{column_bits(7), U'▕'},
          Case{row_bits(3, 0x1F) | (column_bits(3) & ~(row_bits(0) | row_bits(1) | row_bits(2))),
               U'┍'},
          Case{row_bits(4) | column_bits(4), U'┿'}, Case{row_bits(4, 0x0F), U'╺'},
          Case{0x8040201008040201ull, U'╱'}, Case{0x0102040810204080ull, U'╲'},
          Case{row_bits(0, 0x0F) | row_bits(1, 0x0F) | row_bits(2, 0x0F) | row_bits(3, 0x0F), U'▝'},
          // A dotted line keeps its light in the light line; one short of whole, the heavy.
          Case{row_bits(4, 0xAA), U'─'}, Case{row_bits(4, 0xFE), U'━'},
          Case{row_bits(3, 0x55) | column_bits(4), U'┼'},
          // Two lines across the middle: a double line.
          Case{row_bits(3) | row_bits(5), U'═'}}) {
        SymbolChoice s = SymbolTable::match(c.ink);
        EXPECT_EQ(s.ch, c.ch) << std::hex << c.ink;
        EXPECT_FALSE(s.inverse) << std::hex << c.ink;
    }
    // A thin gap through ink: the line drawn in paper on ink.
    SymbolChoice gap = SymbolTable::match(~row_bits(4));
    EXPECT_EQ(gap.ch, U'━');
    EXPECT_TRUE(gap.inverse);
    EXPECT_TRUE(SymbolTable::match(row_bits(4, 0xFF) | row_bits(5) | row_bits(6) | row_bits(7))
                    .exact);  // ▄
}

// Any ink shows, any paper shows; the table answers as the match does.
TEST(TerminalSymbols, NoInkIsLostAndTheTableAgrees) {
    // The seed is fixed, so each run checks the same cells and a failure can be repeated.
    std::mt19937_64 random(7);
    SymbolTable table;
    for (int i = 0; i < 20000; ++i) {
        uint64_t ink = random();
        // Sparse and dense cells too: one pixel, all but one.
        if (i % 3 == 1) ink &= random() & random() & random();
        // ANDing four random words leaves about four pixels of 64 set, and ORing four leaves about
        // four clear. Roughly one sparse word in 62 comes out empty, so the blank and solid cases
        // below are really met.
        if (i % 3 == 2) ink |= random() | random() | random();
        SymbolChoice s = SymbolTable::match(ink);
        // A space and an inverted full block look the same, so either may stand for an empty cell.
        // The checks go both ways: an empty cell must be blank, and a cell with a single pixel
        // must not be.
        bool blank = (s.ch == U' ' && !s.inverse) || (s.ch == U'█' && s.inverse);
        bool solid = (s.ch == U'█' && !s.inverse) || (s.ch == U' ' && s.inverse);
        EXPECT_EQ(blank, ink == 0) << std::hex << ink;
        EXPECT_EQ(solid, ink == ~uint64_t(0)) << std::hex << ink;
        EXPECT_EQ(table.best(ink), s);
        // The same cell is asked for twice, because a repeated lookup has to give the answer of
        // the first.
        EXPECT_EQ(table.best(ink), s);
    }
}

TEST(TerminalGraphicsCells, LinesStayContinuousAndTextStaysText) {
    if (!Font::system().loaded()) GTEST_SKIP() << "no console font installed";
    Machine m;
    Graphics g(m);
    g.screen(VideoMode::cga640);
    g.colour(14);
    // Lines one pixel wide: every cell they cross shows a symbol.
    const int lines[][4] = {{0, 3, 639, 197},   {5, 190, 600, 10},  {100, 0, 140, 199},
                            {0, 101, 639, 101}, {333, 0, 333, 199}, {20, 20, 300, 60}};
    for (const auto& l : lines) g.line(l[0], l[1], l[2], l[3], 1);
    g.box(404, 28, 604, 124, 1);
    g.text(25, 1, "Text 123", 1);
    GraphicsCells cells;
    CellFrame f;
    cells.build(m, Font::system(), f);
    for (int r = 0; r < 25; ++r) {
        for (int c = 0; c < 80; ++c) {
            bool ink = false;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) ink = ink || picture_pixel(m, c * 8 + x, r * 8 + y);
            const Cell& cell = cell_at(f, r, c);
            EXPECT_EQ(cell.ch != U' ', ink) << r << "," << c;
            EXPECT_EQ(cell.fg + cell.bg, 14);  // yellow on black, or inverted
        }
    }
    EXPECT_EQ(cell_at(f, 12, 60).ch, U'━');  // the line along y = 101
    EXPECT_EQ(cell_at(f, 8, 41).ch, U'│');   // the line along x = 333
    EXPECT_EQ(cell_at(f, 3, 50).ch, U'┍');   // the box's corner
    EXPECT_EQ(cell_at(f, 24, 0).ch, U'T');
    EXPECT_EQ(cell_at(f, 24, 5).ch, U'1');
    // Text is bold (the 8 x 8 font's strokes are two pixels wide); symbols are not.
    EXPECT_EQ(cell_at(f, 24, 0).attrs, attr::bold);
    EXPECT_EQ(cell_at(f, 12, 60).attrs, 0);
}

TEST(TerminalGraphicsCells, FourColoursTakeEachCellsTwoCommonest) {
    if (!Font::system().loaded()) GTEST_SKIP() << "no console font installed";
    Machine m;
    Graphics g(m);
    g.screen(VideoMode::cga320);
    g.colour(1, 1);  // blue background; cyan, magenta, white
    const auto colours = cga320_colours(m.colour_select());
    g.box(0, 0, 3, 7, 2, true);   // cell (0, 0) all magenta
    g.box(4, 0, 7, 3, 3, true);   // cell (0, 1): white top half on blue
    g.box(8, 0, 11, 7, 1, true);  // cell (0, 2): cyan with ...
    g.pset(8, 0, 3);              // ... one white pixel
    g.text(3, 5, "Hi", 3);
    GraphicsCells cells;
    CellFrame f;
    cells.build(m, Font::system(), f);
    EXPECT_EQ(cell_at(f, 0, 0).ch, U' ');
    EXPECT_EQ(cell_at(f, 0, 0).bg, colours[2]);
    EXPECT_EQ(cell_at(f, 0, 1).ch, U'▀');
    EXPECT_EQ(cell_at(f, 0, 1).fg, colours[3]);
    EXPECT_EQ(cell_at(f, 0, 1).bg, colours[0]);
    EXPECT_NE(cell_at(f, 0, 2).ch, U' ');  // the pixel shows
    EXPECT_EQ(cell_at(f, 0, 3).bg, colours[0]);
    EXPECT_EQ(cell_at(f, 2, 8).ch, U'H');
    EXPECT_EQ(cell_at(f, 2, 9).ch, U' ');
    EXPECT_EQ(cell_at(f, 2, 10).ch, U'i');
    EXPECT_EQ(cell_at(f, 2, 10).fg, colours[3]);
    EXPECT_EQ(cell_at(f, 2, 10).attrs, attr::bold);
    EXPECT_EQ(cell_at(f, 0, 1).attrs, 0);
}

TEST(TerminalPixels, SixelGeometryKeepsWholePixelsAndTheLastRowFree) {
    struct Case {
        PixelArea area;
        int width, height, col, row;
    };
    // The area is 80 x 25 cells, starting at the row and column given first. In the first case 160
    // pixels are left over in width and 100 in height. Half of each is 8 whole columns and 2.5
    // rows, rounded down to 2, so the picture starts at column 10 + 8 = 18 and row 2 + 2 = 4.
    for (Case c : {Case{{2, 10, 10, 20, 30}, 640, 400, 18, 4},  // 800 x 500: 640 x 400, centred
                   Case{{0, 0, 10, 20, 25}, 640, 400, 8, 2},    // the last row stays free: 480 high
                   Case{{0, 0, 16, 32, 25}, 1280, 600, 0, 2},   // 1280 x 768: two by three
                   Case{{0, 0, 6, 13, 25}, 480, 312, 0, 0},     // smaller than 640: scaled down
                   Case{{0, 0, 0, 0, 30}, 640, 400, 8, 2}}) {   // cell size unknown: 10 x 20
        SixelGeometry g = sixel_geometry(c.area);
        EXPECT_EQ(g.width, c.width);
        EXPECT_EQ(g.height, c.height);
        EXPECT_EQ(g.col, c.col);
        EXPECT_EQ(g.row, c.row);
    }
}

TEST(TerminalPixels, SixelSendsTheWholePictureThenOnlyChangedBands) {
    for (VideoMode mode : {VideoMode::cga640, VideoMode::cga320}) {
        // The three areas cover a picture at a whole multiple of the screen and two cell sizes for
        // which 640 x 200 does not fit evenly.
        for (PixelArea area : {PixelArea{2, 10, 10, 20, 30}, PixelArea{0, 0, 6, 13, 25},
                               PixelArea{0, 0, 9, 19, 25}}) {
            Machine m;
            m.set_mode(mode);
            draw(m, 0);
            PixelScreen p(PixelProtocol::sixel);
            std::string first;
            p.update(m, area, first);
            SixelCanvas canvas(area.cell_w, area.cell_h, 100, 30);
            canvas.paint(first);
            const SixelGeometry g = sixel_geometry(area);
            expect_picture(canvas, g, m);
            // Sixel colours are percentages: white is 100 for each part, and light grey, 0xAA of
            // 0xFF, is 67.
            EXPECT_NE(first.find(mode == VideoMode::cga640 ? "#1;2;100;100;100" : "#3;2;67;67;67"),
                      std::string::npos);

            // Nothing changed: nothing sent.
            std::string none;
            // PixelScreen remembers the picture it last sent, so the same object has to be used
            // for all updates of one screen.
            p.update(m, area, none);
            EXPECT_TRUE(none.empty());

            // One scan line changed: only the cell rows it shows in.
            m.cga_memory()[8192 + 40 * 80 + 20] ^= 0x3C;  // line 81
            std::string band;
            p.update(m, area, band);
            EXPECT_LT(band.size() * 5, first.size());
            // The band goes onto the canvas that already holds the first picture. A changed line
            // that was not sent again would leave old pixels there and show up as wrong.
            canvas.paint(band);
            expect_picture(canvas, g, m);

            // The dissolve's pieces, one after another.
            Machine next;
            next.set_mode(mode);
            draw(next, 1);
            for (int piece = 0; piece < 40; ++piece) {
                // Each of the two 8192-byte banks is copied in 20 pieces of 400 bytes, five screen
                // lines each. The last piece of a bank takes the remaining 8192 - 7600 = 592
                // bytes, so that after 40 pieces the memory equals the other machine's.
                size_t at = size_t(piece / 20) * 8192 + size_t(piece % 20) * 400;
                std::copy_n(next.cga_memory().begin() + long(at),
                            piece % 20 == 19 ? 8192 - 19 * 400 : 400,
                            m.cga_memory().begin() + long(at));
                std::string out;
                p.update(m, area, out);
                canvas.paint(out);
            }
            // Only the end result is compared: forty partial updates must add up to the complete
            // new picture.
            expect_picture(canvas, g, m);
        }
    }
}

TEST(TerminalPixels, KittySendsCompressedRowsAndOnlyChangedOnes) {
    Machine m;
    m.set_mode(VideoMode::cga640);
    m.set_colour_select(14);
    draw(m, 0);
    PixelScreen p(PixelProtocol::kitty);
    PixelArea area{2, 10, 10, 20, 30};
    std::string first;
    p.update(m, area, first);
    EXPECT_LT(first.size(), 640u * 200u * 3u / 10u);  // compressed
    auto images = kitty_images(first);
    // One image for each text row of eight lines, so that a change costs a row and not the whole
    // screen.
    ASSERT_EQ(images.size(), 25u);
    auto expect_row = [&](int id, const std::vector<uint32_t>& image) {
        // Image numbers have to run on without gaps from the top row down, since the row is worked
        // out from the distance to the lowest number.
        int row = id - images.begin()->first;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 640; ++x)
                ASSERT_EQ(image[size_t(y * 640 + x)],
                          kCgaPalette[picture_pixel(m, x, row * 8 + y) ? 14 : 0]);
    };
    for (const auto& [id, image] : images) expect_row(id, image);
    EXPECT_NE(first.find("\x1b[3;11H"), std::string::npos);  // the first row at the area's corner
    // Each image is shown over 80 columns and one row of cells; the terminal does the scaling, so
    // the pixels are sent at 640 x 8 whatever the cell size.
    EXPECT_NE(first.find("c=80,r=1"), std::string::npos);

    m.cga_memory()[8192 + 40 * 80 + 20] ^= 0x3C;  // line 81: row 10
    std::string band;
    p.update(m, area, band);
    auto again = kitty_images(band);
    ASSERT_EQ(again.size(), 1u);
    // The changed row is sent again under its old number, not a new one.
    EXPECT_EQ(again.begin()->first, images.begin()->first + 10);
    expect_row(again.begin()->first, again.begin()->second);
    // Deletes all images and frees their data; q=2 keeps the terminal from sending an answer that
    // would arrive among the keys.
    EXPECT_EQ(p.remove(), "\x1b_Ga=d,d=A,q=2\x1b\\");
}
