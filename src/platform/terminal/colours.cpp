/*
 * Turns a colour card number into the SGR parameters for one of four colour depths. colour_depth
 * picks the depth from what the terminal reports, and append_colour branches on it for each
 * colour. The two deeper modes start from the RGB values in kCgaPalette, the 256-colour one by a
 * nearest match over xterm_colour; the two ANSI modes only rearrange the bits of the number.
 */
#include "platform/terminal/colours.h"

#include <array>
#include <limits>

#include "platform/video/render.h"

namespace platform::term {

namespace {

constexpr std::array<uint32_t, 16> kAnsiBase = {
    0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA,
    0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF,
};

constexpr int kCubeLevel[6] = {0, 95, 135, 175, 215, 255};

// The squared distance is enough because only the order matters; its largest value, 3 * 255 * 255
// = 195075, fits an int.
int distance(uint32_t a, uint32_t b) {
    int dr = int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF);
    int dg = int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF);
    int db = int(a & 0xFF) - int(b & 0xFF);
    return dr * dr + dg * dg + db * db;
}

void append_number(std::string& out, int v) { out += std::to_string(v); }

}  // namespace

ColourDepth colour_depth(int colors, const std::string& colorterm) {
    if (colorterm == "truecolor" || colorterm == "24bit") return ColourDepth::direct;
    if (colors >= 256) return ColourDepth::indexed256;
    if (colors >= 16) return ColourDepth::ansi16;
    return ColourDepth::ansi8;
}

uint32_t xterm_colour(int index) {
    if (index < 16) return kAnsiBase[size_t(index) & 15];
    if (index < 232) {
        // The cube counts red in 36s, green in 6s and blue in 1s: index 208 gives i = 192, levels
        // 5, 2 and 0, so 0xFF8700.
        int i = index - 16;
        return uint32_t(kCubeLevel[i / 36] << 16 | kCubeLevel[(i / 6) % 6] << 8 |
                        kCubeLevel[i % 6]);
    }
    int g = 8 + 10 * (index - 232);
    return uint32_t(g << 16 | g << 8 | g);
}

int nearest_xterm256(uint32_t rgb) {
    int best = 16, best_d = std::numeric_limits<int>::max();
    for (int i = 16; i < 256; ++i) {
        int d = distance(rgb, xterm_colour(i));
        if (d < best_d) {
            best_d = d;
            best = i;
        }
    }
    return best;
}

// Card colour 6 (binary 0110) becomes 3 (0011), and 12 becomes 9. The swap is its own inverse.
int ansi_of_cga(int cga) {
    // Blue and red trade places; green, intensity and the rest stay.
    return (cga & 0x0A) | ((cga & 1) << 2) | ((cga & 4) >> 2);
}

void append_colour(std::string& out, int cga, bool background, ColourDepth depth) {
    cga &= 15;
    switch (depth) {
    case ColourDepth::direct: {
        uint32_t rgb = kCgaPalette[size_t(cga)];
        out += background ? "48;2;" : "38;2;";
        append_number(out, int(rgb >> 16));
        out += ';';
        append_number(out, int((rgb >> 8) & 0xFF));
        out += ';';
        append_number(out, int(rgb & 0xFF));
        break;
    }
    case ColourDepth::indexed256: {
        // The search over 240 entries runs once per card colour, at the first use of this depth;
        // later calls only look up the result.
        static const std::array<int, 16> kIndex = [] {
            std::array<int, 16> a{};
            for (size_t i = 0; i < 16; ++i) a[i] = nearest_xterm256(kCgaPalette[i]);
            return a;
        }();
        out += background ? "48;5;" : "38;5;";
        append_number(out, kIndex[size_t(cga)]);
        break;
    }
    case ColourDepth::ansi16: {
        int a = ansi_of_cga(cga);
        // Bright colours have their own range: card colour 12 is ANSI 9, giving 91 as foreground
        // and 101 as background.
        append_number(out, (a >= 8 ? (background ? 100 : 90) : (background ? 40 : 30)) + (a & 7));
        break;
    }
    case ColourDepth::ansi8:
        // Card colours 4 and 12 both give 31 here; CellWriter::pen_for tells them apart by adding
        // bold.
        append_number(out, (background ? 40 : 30) + (ansi_of_cga(cga) & 7));
        break;
    }
}

}  // namespace platform::term
