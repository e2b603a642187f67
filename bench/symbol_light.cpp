// How well the terminal's symbol mode shows a slide: the slide's cells (as
// the terminal front end builds them), or another program's output of
// 80 x 25 coloured symbols, drawn back into pixels with a real monospace
// font (DejaVu Sans Mono through FreeType; bold cells in its bold face, the
// file beside it with "-Bold" in its name), taken to linear light and
// averaged over 160 x 100 patches (a quarter of a cell's width, an eighth
// of its height... two by four patches a cell), beside the slide averaged
// the same way. Prints for each: the correlation of the two pictures, their
// mean light as a share of the slide's, and (for ours) the CPU time to
// build a frame's cells from nothing.
//
// Usage: symbol_light FONT.ttf SLIDE.NNN [OTHER.ans]
// With --draw CAPTURE.ans PICTURE.png it draws a capture of a terminal's
// cells (tmux capture-pane -e) as a picture instead; with --light SYMBOL...
// it prints the light of each symbol's patches (the terminal's table of
// tone symbols).
#include <ft2build.h>
#include FT_FREETYPE_H

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/terminal/graphics_cells.h"
#include "platform/video/font.h"
#include "platform/video/png_file.h"
#include "platform/video/render.h"

using namespace platform;
using namespace platform::term;

namespace {

constexpr int kSamplesX = 160, kSamplesY = 100;

double linear(double srgb) {
    return srgb <= 0.04045 ? srgb / 12.92 : std::pow((srgb + 0.055) / 1.055, 2.4);
}

// One cell of a picture of symbols: a character in a foreground and a
// background colour (0xRRGGBB).
struct Picture {
    int width, height;
    std::vector<uint32_t> pixels;
};

struct Symbol {
    char32_t ch = U' ';
    uint32_t fg = 0xFFFFFF, bg = 0;
    bool bold = false;  // drawn in the font's bold face
};
using Symbols = std::vector<Symbol>;  // 80 x 25, row by row

// Glyphs of the font, rendered once each as coverage (0-255) in a cell.
class Glyphs {
public:
    // `cell`: draw in the cells of that font instead of this one's own.
    Glyphs(const char* path, int pixels, const Glyphs* cell = nullptr) {
        if (FT_Init_FreeType(&lib_) || FT_New_Face(lib_, path, 0, &face_)) {
            std::fprintf(stderr, "symbol_light: cannot load the font %s\n", path);
            std::exit(2);
        }
        FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixels));
        width_ = int((face_->size->metrics.max_advance + 32) >> 6);
        ascent_ = int((face_->size->metrics.ascender + 32) >> 6);
        height_ = ascent_ - int((face_->size->metrics.descender - 32) >> 6);
        if (cell) width_ = cell->width_, height_ = cell->height_, ascent_ = cell->ascent_;
    }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& cover(char32_t ch) {
        auto it = cache_.find(ch);
        if (it != cache_.end()) return it->second;
        std::vector<uint8_t> c(size_t(width_ * height_), 0);
        if (ch != U' ' && FT_Load_Char(face_, ch, FT_LOAD_RENDER) == 0) {
            const FT_Bitmap& b = face_->glyph->bitmap;
            const int left = face_->glyph->bitmap_left, top = ascent_ - face_->glyph->bitmap_top;
            for (int y = 0; y < int(b.rows); ++y)
                for (int x = 0; x < int(b.width); ++x) {
                    const int cx = left + x, cy = top + y;
                    if (cx < 0 || cy < 0 || cx >= width_ || cy >= height_) continue;
                    c[size_t(cy * width_ + cx)] = b.buffer[y * b.pitch + x];
                }
        }
        return cache_.emplace(ch, std::move(c)).first->second;
    }

private:
    FT_Library lib_ = nullptr;
    FT_Face face_ = nullptr;
    int width_ = 0, height_ = 0, ascent_ = 0;
    std::map<char32_t, std::vector<uint8_t>> cache_;
};

// The regular face and, for bold cells, the bold one (the regular face's
// file name with "-Bold" before ".ttf", as Debian installs DejaVu), both
// in cells of the same size.
struct Faces {
    Glyphs regular, bold;
    Glyphs& of(const Symbol& s) { return s.bold ? bold : regular; }
};

std::string bold_path(const std::string& regular) {
    const size_t dot = regular.rfind(".ttf");
    return dot == std::string::npos ? regular : regular.substr(0, dot) + "-Bold.ttf";
}

// The symbols drawn: each pixel the foreground over the background by the
// glyph's coverage (blended as terminals blend, in sRGB), in linear light,
// averaged over the patches.
std::vector<double> drawn(const Symbols& s, Faces& faces) {
    const int cw = faces.regular.width(), ch = faces.regular.height();
    const int w = kCols * cw, h = kRows * ch;
    std::vector<double> sum(kSamplesX * kSamplesY, 0.0);
    std::vector<int> n(sum.size(), 0);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            const Symbol& cell = s[size_t(r * kCols + c)];
            const std::vector<uint8_t>& cover = faces.of(cell).cover(cell.ch);
            for (int y = 0; y < ch; ++y)
                for (int x = 0; x < cw; ++x) {
                    const double a = cover[size_t(y * cw + x)] / 255.0;
                    double light = 0;
                    const double weights[3] = {0.2126, 0.7152, 0.0722};
                    for (int k = 0; k < 3; ++k) {
                        const int shift = 16 - 8 * k;
                        const double f = ((cell.fg >> shift) & 0xFF) / 255.0,
                                     b = ((cell.bg >> shift) & 0xFF) / 255.0;
                        light += weights[k] * linear(a * f + (1 - a) * b);
                    }
                    const int px = c * cw + x, py = r * ch + y;
                    const size_t at = size_t(py * kSamplesY / h * kSamplesX + px * kSamplesX / w);
                    sum[at] += light;
                    ++n[at];
                }
        }
    for (size_t i = 0; i < sum.size(); ++i) sum[i] /= std::max(n[i], 1);
    return sum;
}

// The symbols drawn as a picture (for a look at them): each pixel the
// foreground over the background by the glyph's coverage.
Picture picture_of(const Symbols& s, Faces& faces) {
    const int cw = faces.regular.width(), ch = faces.regular.height();
    Picture p{kCols * cw, kRows * ch, {}};
    p.pixels.assign(size_t(p.width) * size_t(p.height), 0);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            const Symbol& cell = s[size_t(r * kCols + c)];
            const std::vector<uint8_t>& cover = faces.of(cell).cover(cell.ch);
            for (int y = 0; y < ch; ++y)
                for (int x = 0; x < cw; ++x) {
                    const uint32_t a = cover[size_t(y * cw + x)];
                    uint32_t out = 0;
                    for (int shift : {16, 8, 0})
                        out |= (((cell.fg >> shift) & 0xFF) * a +
                                ((cell.bg >> shift) & 0xFF) * (255 - a)) /
                                   255
                               << shift;
                    p.pixels[size_t((r * ch + y) * p.width + c * cw + x)] = out;
                }
        }
    return p;
}

// The slide in white on black, averaged over the same patches.
std::vector<double> slide_light(const std::array<uint8_t, 16384>& mem) {
    std::vector<double> out(kSamplesX * kSamplesY, 0.0);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x) {
            const uint8_t b = mem[size_t(y & 1) * 8192 + size_t(y >> 1) * 80 + size_t(x >> 3)];
            if (b & (0x80 >> (x & 7))) out[size_t(y / 2 * kSamplesX + x / 4)] += 1.0 / 8;
        }
    return out;
}

struct Figures {
    double correlation, light;
};

Figures compare(const std::vector<double>& a, const std::vector<double>& b) {
    double ma = 0, mb = 0;
    for (size_t i = 0; i < a.size(); ++i) ma += a[i], mb += b[i];
    ma /= double(a.size());
    mb /= double(b.size());
    double sab = 0, saa = 0, sbb = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        sab += (a[i] - ma) * (b[i] - mb);
        saa += (a[i] - ma) * (a[i] - ma);
        sbb += (b[i] - mb) * (b[i] - mb);
    }
    return {sab / std::sqrt(saa * sbb), mb / ma};
}

// The 256 colours of xterm: the 16 of the colour card's order as terminals
// show them, a 6 x 6 x 6 cube, 24 greys.
uint32_t xterm_colour(int n) {
    if (n < 16) {
        static const uint32_t base[16] = {
            0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
            0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
        return base[n];
    }
    if (n < 232) {
        const int v[6] = {0, 95, 135, 175, 215, 255};
        n -= 16;
        return uint32_t(v[n / 36]) << 16 | uint32_t(v[n / 6 % 6]) << 8 | uint32_t(v[n % 6]);
    }
    const uint32_t g = uint32_t(8 + 10 * (n - 232));
    return g << 16 | g << 8 | g;
}

// Another program's symbols: UTF-8 text with SGR colour sequences (256
// colours or 24-bit), one line a row.
Symbols read_ansi(const std::string& text) {
    Symbols s(size_t(kCols * kRows));
    uint32_t fg = 0xE5E5E5, bg = 0;
    bool inverse = false, bold = false;
    int row = 0, col = 0;
    for (size_t i = 0; i < text.size();) {
        const uint8_t b = uint8_t(text[i]);
        if (b == 0x1B && i + 1 < text.size() && text[i + 1] == '[') {
            size_t j = i + 2;
            while (j < text.size() && !(text[j] >= 0x40 && text[j] <= 0x7E)) ++j;
            if (j < text.size() && text[j] == 'm') {
                std::vector<int> p;
                std::string params = text.substr(i + 2, j - i - 2);
                size_t k = 0;
                while (k <= params.size()) {
                    size_t e = params.find(';', k);
                    if (e == std::string::npos) e = params.size();
                    p.push_back(e > k ? std::atoi(params.substr(k, e - k).c_str()) : 0);
                    k = e + 1;
                }
                for (size_t q = 0; q < p.size(); ++q) {
                    if (p[q] == 0)
                        fg = 0xE5E5E5, bg = 0, inverse = false, bold = false;
                    else if (p[q] == 1)
                        bold = true;
                    else if (p[q] == 22)
                        bold = false;
                    else if (p[q] == 7)
                        inverse = true;
                    else if (p[q] == 27)
                        inverse = false;
                    else if (p[q] == 39)
                        fg = 0xE5E5E5;
                    else if (p[q] == 49)
                        bg = 0;
                    else if ((p[q] == 38 || p[q] == 48) && q + 2 < p.size() && p[q + 1] == 5) {
                        (p[q] == 38 ? fg : bg) = xterm_colour(p[q + 2]);
                        q += 2;
                    } else if ((p[q] == 38 || p[q] == 48) && q + 4 < p.size() && p[q + 1] == 2) {
                        (p[q] == 38 ? fg : bg) =
                            uint32_t(p[q + 2]) << 16 | uint32_t(p[q + 3]) << 8 | uint32_t(p[q + 4]);
                        q += 4;
                    }
                }
            }
            i = j + 1;
            continue;
        }
        if (b == '\n') {
            ++row, col = 0, ++i;
            continue;
        }
        char32_t u = b;
        int extra = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
        if (extra) u = b & (0x3F >> extra);
        for (int k = 1; k <= extra && i + size_t(k) < text.size(); ++k)
            u = (u << 6) | (uint8_t(text[i + size_t(k)]) & 0x3F);
        i += size_t(extra) + 1;
        if (u < 0x20) continue;
        if (row < kRows && col < kCols)
            s[size_t(row * kCols + col)] =
                inverse ? Symbol{u, bg, fg, bold} : Symbol{u, fg, bg, bold};
        ++col;
    }
    return s;
}

// The light of each patch of a cell (two across, four down) that a symbol
// gives off in white on black, then inverted, in linear light: the figures
// the terminal's table of tone symbols holds.
void print_light(char32_t symbol, Glyphs& glyphs) {
    const std::vector<uint8_t>& cover = glyphs.cover(symbol);
    const int w = glyphs.width(), h = glyphs.height();
    for (bool inverse : {false, true}) {
        double sum[8] = {};
        int n[8] = {};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double a = cover[size_t(y * w + x)] / 255.0;
                const int k = y * 4 / h * 2 + x * 2 / w;
                sum[k] += linear(inverse ? 1 - a : a);
                ++n[k];
            }
        std::printf(inverse ? " {" : "U+%04X {", unsigned(symbol));
        for (int k = 0; k < 8; ++k) std::printf("%s%.2f", k ? ", " : "", sum[k] / n[k]);
        std::printf(inverse ? "}\n" : "}");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: symbol_light FONT.ttf SLIDE.NNN [OTHER.ans]\n"
                     "       symbol_light FONT.ttf --draw CAPTURE.ans PICTURE.png\n"
                     "       symbol_light FONT.ttf --light SYMBOL...\n");
        return 2;
    }
    Glyphs regular(argv[1], 16);
    std::string bold = bold_path(argv[1]);
    if (!std::ifstream(bold)) bold = argv[1];
    Faces glyphs{regular, Glyphs(bold.c_str(), 16, &regular)};
    if (std::string(argv[2]) == "--light") {
        for (int i = 3; i < argc; ++i) print_light(read_ansi(argv[i])[0].ch, glyphs.regular);
        return 0;
    }
    if (std::string(argv[2]) == "--draw" && argc == 5) {
        std::ifstream capture(argv[3], std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(capture)), {});
        const Picture p = picture_of(read_ansi(text), glyphs);
        std::string error;
        if (!write_png(argv[4], p.pixels, p.width, p.height, error)) {
            std::fprintf(stderr, "symbol_light: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    std::ifstream in(argv[2], std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    Machine m;
    m.set_mode(VideoMode::cga640);
    m.set_colour_select(15);
    std::copy_n(bytes.begin(), std::min(bytes.size(), size_t(16384)), m.cga_memory().begin());
    const std::vector<double> slide = slide_light(m.cga_memory());

    // Ours: the cells built from nothing (a fresh table) each time.
    CellFrame frame;
    const int runs = 20;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) {
        GraphicsCells cells;
        cells.build(m, Font::system(), frame);
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count() /
        runs;
    Symbols ours(size_t(kCols * kRows));
    for (size_t i = 0; i < ours.size(); ++i)
        ours[i] = {frame[i].ch, kCgaPalette[frame[i].fg & 15], kCgaPalette[frame[i].bg & 15],
                   (frame[i].attrs & attr::bold) != 0};
    const Figures f = compare(slide, drawn(ours, glyphs));
    std::printf("ours correlation %.3f light %.3f frame_ms %.3f\n", f.correlation, f.light, ms);
    if (argc > 3) {
        std::ifstream other(argv[3], std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(other)), {});
        const Figures g = compare(slide, drawn(read_ansi(text), glyphs));
        std::printf("other correlation %.3f light %.3f\n", g.correlation, g.light);
    }
    return 0;
}
