/*
 * Sends the graphics picture to the terminal as sixel or kitty images, redrawing only what
 * changed. update compares video memory with what it recorded last time, marks the changed scan
 * lines and hands them to the method for the protocol. Sixel images are scaled here to the
 * terminal's cells and sent as runs of cell rows; kitty gets strips of unscaled pixels, one for
 * each of 25 rows, which the terminal fits to its cells. The new state is recorded after that, so
 * the output must reach the terminal for the next comparison to hold.
 */
#include "platform/terminal/pixel_screen.h"

#include <algorithm>
#include <cstring>
#include <zlib.h>

#include "platform/machine/machine.h"
#include "platform/video/render.h"

namespace platform::term {

namespace {

constexpr int W = kPictureWidth, H = kPictureHeight;
// Kitty image numbers of the cell rows: kKittyBase + row.
constexpr int kKittyBase = 7300;
// Default cell size when the terminal does not say.
constexpr int kDefaultCellW = 10, kDefaultCellH = 20;

size_t line_offset(int y) { return size_t(y & 1) * 8192 + size_t(y >> 1) * 80; }

// Scan line y as colour indices (0-3), 640 of them (a 320 x 200 pixel
// counts twice).
void picture_line(const Machine& m, int y, uint8_t* out) {
    const uint8_t* mem = m.cga_memory().data() + line_offset(y);
    if (m.mode() == VideoMode::cga640) {
        // The top bit of a byte is its leftmost pixel.
        for (int b = 0; b < 80; ++b)
            for (int i = 0; i < 8; ++i) out[b * 8 + i] = uint8_t((mem[b] >> (7 - i)) & 1);
    } else {
        // Two bits make a pixel, the top pair leftmost: byte 0x1B becomes 0 0 1 1 2 2 3 3.
        for (int b = 0; b < 80; ++b)
            for (int i = 0; i < 4; ++i)
                out[b * 8 + 2 * i] = out[b * 8 + 2 * i + 1] = uint8_t((mem[b] >> (6 - 2 * i)) & 3);
    }
}

// The colours of the indices and how many there are.
int picture_palette(const Machine& m, std::array<uint32_t, 4>& palette) {
    if (m.mode() == VideoMode::cga640) {
        // Only indices 0 and 1 occur in this mode. The last two entries fill up the array and are
        // not counted.
        palette = {kCgaPalette[0], kCgaPalette[m.colour_select() & 0x0F], 0, 0};
        return 2;
    }
    auto idx = cga320_colours(m.colour_select());
    for (int i = 0; i < 4; ++i) palette[size_t(i)] = kCgaPalette[idx[size_t(i)]];
    return 4;
}

// Source span [from, to) of destination index i of n over a source of size.
int span_from(int i, int n, int size) { return int(int64_t(i) * size / n); }
// The end is rounded up so that no source index is skipped; neighbouring spans may share one. With
// 640 shrunk to 400, index 1 covers [1, 4); with 640 doubled to 1280, it covers [0, 1).
int span_to(int i, int n, int size) {
    int to = int((int64_t(i + 1) * size + n - 1) / n);
    return std::max(to, span_from(i, n, size) + 1);
}

void append_number(std::string& out, int n) { out += std::to_string(n); }

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(const uint8_t* p, size_t n) {
    std::string s;
    s.reserve((n + 2) / 3 * 4);
    for (size_t i = 0; i < n; i += 3) {
        // Bytes past the end count as zero here and are shown as '=' below: the single byte 0x4D
        // becomes "TQ==".
        uint32_t v = uint32_t(p[i]) << 16 | (i + 1 < n ? uint32_t(p[i + 1]) << 8 : 0) |
                     (i + 2 < n ? p[i + 2] : 0);
        s += kBase64[(v >> 18) & 63];
        s += kBase64[(v >> 12) & 63];
        s += i + 1 < n ? kBase64[(v >> 6) & 63] : '=';
        s += i + 2 < n ? kBase64[v & 63] : '=';
    }
    return s;
}

}  // namespace

SixelGeometry sixel_geometry(const PixelArea& a) {
    SixelGeometry g;
    const int cw = a.cell_w > 0 ? a.cell_w : kDefaultCellW;
    const int ch = a.cell_h > 0 ? a.cell_h : kDefaultCellH;
    const int area_w = 80 * cw;
    // Rows from the area's top to the last row, which an image must not reach.
    const int rows = std::min(25, a.screen_rows - 1 - a.top);
    // One row is assumed even when none fits, so the sizes below stay positive.
    const int area_h = std::max(1, rows) * ch;
    if (area_w >= W) {
        // Whole-number scales keep all picture pixels the same size. With 25 rows of 10 x 20 cells
        // the area is 800 x 500, which gives sx = 1, sy = 2 and an image of 640 x 400.
        const int sx = area_w / W;
        // Each picture pixel 2.4 times as tall as wide shows the 4:3 picture.
        const int sy = std::clamp(area_h / H, 1, std::max(1, (24 * sx + 5) / 10));
        g.width = W * sx;
        g.height = std::min(area_h, H * sy);
    } else {
        // Too narrow for one screen pixel to each picture pixel, so the picture shrinks to the
        // width at 4:3: cells 7 wide give 560 x 420 if the rows allow it.
        g.width = area_w;
        g.height = std::min(area_h, area_w * 3 / 4);
    }
    // Centred in whole cells, because the cursor can only stand on a cell. In the 800 x 500 area
    // the image starts 80 / 10 = 8 columns in and 50 / 20 = 2 rows down.
    g.col = a.left + (area_w - g.width) / 2 / cw;
    g.row = a.top + (std::max(1, rows) * ch - g.height) / 2 / ch;
    g.cell_h = ch;
    return g;
}

// `px` must hold width x height indices, all below `colours`: a higher one would match none of the
// colour passes.
void append_sixel(const std::vector<uint8_t>& px, int width, int height,
                  const std::array<uint32_t, 4>& palette, int colours, std::string& out) {
    // Pixels left out of every colour keep what the terminal shows (P2 = 1);
    // every pixel is painted in its own colour, so none is left out.
    out += "\x1bP0;1;0q\"1;1;";
    append_number(out, width);
    out += ';';
    append_number(out, height);
    for (int c = 0; c < colours; ++c) {
        uint32_t rgb = palette[size_t(c)];
        out += '#';
        append_number(out, c);
        out += ";2;";
        // Sixel colours are percentages, and the 127 rounds to the nearest: 170 gives 17127 / 255
        // = 67.
        append_number(out, int(((rgb >> 16) & 0xFF) * 100 + 127) / 255);
        out += ';';
        append_number(out, int(((rgb >> 8) & 0xFF) * 100 + 127) / 255);
        out += ';';
        append_number(out, int((rgb & 0xFF) * 100 + 127) / 255);
    }
    std::vector<uint8_t> sixels(static_cast<size_t>(width));
    // A band is six pixel rows high, and each colour is drawn over it in a pass of its own. '-'
    // goes down to the next band, '$' back to the left edge of the same one.
    for (int y0 = 0; y0 < height; y0 += 6) {
        if (y0 > 0) out += '-';
        const int rows = std::min(6, height - y0);
        bool first = true;
        for (int c = 0; c < colours; ++c) {
            int last = -1;  // the last column with a pixel of this colour
            for (int x = 0; x < width; ++x) {
                uint8_t bits = 0;
                // The top row is the lowest bit: pixels in the top two rows give 3, sent as
                // character 63 + 3, 'B'.
                for (int r = 0; r < rows; ++r)
                    if (px[size_t(y0 + r) * size_t(width) + size_t(x)] == c)
                        bits |= uint8_t(1 << r);
                sixels[size_t(x)] = bits;
                if (bits) last = x;
            }
            // A colour that the band lacks gets no pass, and blank columns after its last pixel
            // are not sent.
            if (last < 0) continue;
            if (!first) out += '$';
            first = false;
            out += '#';
            append_number(out, c);
            for (int x = 0; x <= last;) {
                int run = 1;
                while (x + run <= last && sixels[size_t(x + run)] == sixels[size_t(x)]) ++run;
                char s = char(63 + sixels[size_t(x)]);
                // From four on the repeat form is shorter: "!4B" against "BBBB".
                if (run >= 4) {
                    out += '!';
                    append_number(out, run);
                    out += s;
                } else {
                    out.append(size_t(run), s);
                }
                x += run;
            }
        }
    }
    out += "\x1b\\";
}

void PixelScreen::update(const Machine& m, const PixelArea& area, std::string& out) {
    if (m.mode() != VideoMode::cga640 && m.mode() != VideoMode::cga320) return;
    const auto& mem = m.cga_memory();
    // Mode, colours and area change how the picture looks without touching video memory, so
    // comparing bytes alone would miss them.
    const bool all = !valid_ || m.mode() != sent_mode_ || m.colour_select() != sent_select_ ||
                     !(area == sent_area_);
    std::array<bool, H> dirty{};
    bool any = false;
    for (int y = 0; y < H; ++y) {
        size_t at = line_offset(y);
        dirty[size_t(y)] = all || std::memcmp(mem.data() + at, sent_.data() + at, 80) != 0;
        any = any || dirty[size_t(y)];
    }
    if (!any) return;
    if (protocol_ == PixelProtocol::sixel)
        update_sixel(m, area, dirty, out);
    else
        update_kitty(m, area, dirty, out);
    sent_ = mem;
    sent_mode_ = m.mode();
    sent_select_ = m.colour_select();
    sent_area_ = area;
    valid_ = true;
}

// The image's cell rows whose picture rows changed, each run of them as
// one image at the run's first row.
void PixelScreen::update_sixel(const Machine& m, const PixelArea& area,
                               const std::array<bool, H>& dirty, std::string& out) {
    const SixelGeometry g = sixel_geometry(area);
    std::array<uint32_t, 4> palette{};
    const int colours = picture_palette(m, palette);
    // The lines are all converted, not just the changed ones, because a run redraws its cell rows
    // whole and may reach into the next row.
    lines_.resize(size_t(W) * H);
    for (int y = 0; y < H; ++y) picture_line(m, y, lines_.data() + size_t(y) * W);
    std::vector<int> col_from(size_t(g.width)), col_to(size_t(g.width));
    for (int x = 0; x < g.width; ++x) {
        col_from[size_t(x)] = span_from(x, g.width, W);
        col_to[size_t(x)] = span_to(x, g.width, W);
    }
    // Rounded up, so a last cell row that the image fills only in part is counted.
    const int cell_rows = (g.height + g.cell_h - 1) / g.cell_h;
    auto row_dirty = [&](int k) {
        int first = k * g.cell_h, last = std::min(g.height, (k + 1) * g.cell_h) - 1;
        for (int y = span_from(first, g.height, H); y < span_to(last, g.height, H); ++y)
            if (dirty[size_t(y)]) return true;
        return false;
    };
    for (int k = 0; k < cell_rows;) {
        if (!row_dirty(k)) {
            ++k;
            continue;
        }
        int end = k + 1;
        while (end < cell_rows && row_dirty(end)) ++end;
        // The image's last band of six may reach into the next cell row:
        // it then carries that row's pixels as they are.
        const int y0 = k * g.cell_h;
        // Rounded up to whole bands of six unless the image ends first: one row of 20 pixels is
        // sent as 24, four of them from the next row.
        const int y1 = std::min(g.height, y0 + ((end - k) * g.cell_h + 5) / 6 * 6);
        std::vector<uint8_t>& px = scratch_;
        px.assign(size_t(g.width) * size_t(y1 - y0), 0);
        for (int y = y0; y < y1; ++y) {
            uint8_t* row = px.data() + size_t(y - y0) * size_t(g.width);
            for (int sy = span_from(y, g.height, H); sy < span_to(y, g.height, H); ++sy) {
                const uint8_t* src = lines_.data() + size_t(sy) * W;
                // Where several picture pixels fall on one image pixel the highest index wins, so
                // a thin line on colour 0 does not vanish when the picture shrinks.
                for (int x = 0; x < g.width; ++x)
                    for (int sx = col_from[size_t(x)]; sx < col_to[size_t(x)]; ++sx)
                        row[x] = std::max(row[x], src[sx]);
            }
        }
        out += "\x1b[";
        // Terminal rows and columns count from 1, the geometry from 0.
        append_number(out, g.row + k + 1);
        out += ';';
        append_number(out, g.col + 1);
        out += 'H';
        append_sixel(px, g.width, y1 - y0, palette, colours, out);
        k = end;
    }
}

void PixelScreen::update_kitty(const Machine& m, const PixelArea& area,
                               const std::array<bool, H>& dirty, std::string& out) {
    std::array<uint32_t, 4> palette{};
    picture_palette(m, palette);
    constexpr int kStrip = H / 25;
    std::vector<uint8_t> rgb(size_t(W) * kStrip * 3);
    std::array<uint8_t, W> line{};
    for (int k = 0; k < 25; ++k) {
        if (!std::any_of(dirty.begin() + k * kStrip, dirty.begin() + (k + 1) * kStrip,
                         [](bool d) { return d; }))
            continue;
        uint8_t* p = rgb.data();
        for (int y = k * kStrip; y < (k + 1) * kStrip; ++y) {
            picture_line(m, y, line.data());
            for (int x = 0; x < W; ++x) {
                uint32_t c = palette[line[size_t(x)]];
                *p++ = uint8_t(c >> 16);
                *p++ = uint8_t(c >> 8);
                *p++ = uint8_t(c);
            }
        }
        // compressBound gives room for the worst case; compress2 then sets packed_size to the
        // length really used.
        uLongf packed_size = compressBound(uLong(rgb.size()));
        scratch_.resize(packed_size);
        if (compress2(scratch_.data(), &packed_size, rgb.data(), uLong(rgb.size()), 6) != Z_OK)
            continue;
        std::string data = base64(scratch_.data(), packed_size);
        out += "\x1b[";
        append_number(out, area.top + k + 1);
        out += ';';
        append_number(out, area.left + 1);
        out += 'H';
        // Chunks of at most 4096 bytes, every one but the last marked m=1.
        for (size_t at = 0; at < data.size() || at == 0; at += 4096) {
            const bool more = at + 4096 < data.size();
            out += "\x1b_G";
            if (at == 0) {
                // s and v are the strip's size and must agree with W and kStrip. c and r have the
                // terminal fit it to 80 cells of one row, C=1 leaves the cursor where it is, and
                // q=2 keeps replies out of the keyboard input.
                out += "a=T,q=2,C=1,f=24,o=z,s=640,v=8,c=80,r=1,i=";
                // The number is fixed for each row, so a new strip replaces the old one instead of
                // piling up on it.
                append_number(out, kKittyBase + k);
                out += ',';
            }
            out += more ? "m=1;" : "m=0;";
            out.append(data, at, 4096);
            out += "\x1b\\";
        }
    }
}

std::string PixelScreen::remove() const {
    // The capital A frees the stored image data as well as taking the images off the screen.
    return protocol_ == PixelProtocol::kitty ? "\x1b_Ga=d,d=A,q=2\x1b\\" : "";
}

}  // namespace platform::term
