/*
 * Scales the picture into an SDL surface through tables that give the picture line under each
 * window line. draw_surface lays down bars and border, then leaves the picture to
 * draw_surface_part, which finds the window pixels showing an area by searching the same tables.
 * picture_difference gives its rectangle in picture pixels, the form draw_surface_part takes as
 * its area. Pictures are read as full 640 x 200 arrays without a size check, so callers must
 * supply that many pixels.
 */
#include "platform/window/window_surface.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cstring>

#include "platform/video/render.h"

namespace platform {

namespace {

constexpr int W = kPictureWidth, H = kPictureHeight;

// Writes window pixels through the surface's format; 0xRRGGBB colours
// repeat a lot, so the last one mapped is kept.
class Pen {
public:
    // In SDL_PIXELFORMAT_RGB888 a pixel is already the number 0xRRGGBB, so map() can return the
    // colour as it is.
    explicit Pen(SDL_Surface* s) : s_(s), direct_(s->format->format == SDL_PIXELFORMAT_RGB888) {}
    uint32_t map(uint32_t rgb) {
        if (direct_) return rgb;
        if (rgb != last_rgb_) {
            last_rgb_ = rgb;
            last_ = SDL_MapRGB(s_->format, uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
        }
        return last_;
    }
    void put(uint8_t* row, int x, uint32_t pixel) const {
        const int bpp = s_->format->BytesPerPixel;
        if (bpp == 4)
            reinterpret_cast<uint32_t*>(row)[x] = pixel;
        else
            std::memcpy(row + x * bpp, &pixel, size_t(bpp));  // the low bytes, little-endian
    }

private:
    SDL_Surface* s_;
    bool direct_;
    // 0xFFFFFFFF lies outside the 0xRRGGBB range, so the first colour never matches it and gets
    // mapped.
    uint32_t last_rgb_ = 0xFFFFFFFF, last_ = 0;
};

// The first of `lines` showing a picture line at or past `from`.
int first_showing(const std::vector<int>& lines, int from) {
    return int(std::lower_bound(lines.begin(), lines.end(), from) - lines.begin());
}

// Holds the surface locked for the length of a scope, early returns included; a surface that needs
// no lock is left alone.
struct Locked {
    explicit Locked(SDL_Surface* s) : s_(s) {
        if (SDL_MUSTLOCK(s_)) SDL_LockSurface(s_);
    }
    ~Locked() {
        if (SDL_MUSTLOCK(s_)) SDL_UnlockSurface(s_);
    }
    SDL_Surface* s_;
};

}  // namespace

std::vector<int> picture_lines(int size, int picture_size) {
    std::vector<int> lines(size_t(std::max(size, 0)));
    // The picture line under the middle of each window line.
    for (int i = 0; i < size; ++i)
        lines[size_t(i)] = int((int64_t(2 * i + 1) * picture_size) / (2 * int64_t(size)));
    return lines;
}

void draw_surface(SDL_Surface* s, const WindowLayout& l, std::span<const uint32_t> picture,
                  uint32_t border) {
    // The order matters: the border rectangle covers part of the black, and the picture covers the
    // middle of the border.
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    SDL_Rect screen{l.screen.x, l.screen.y, l.screen.w, l.screen.h};
    SDL_FillRect(
        s, &screen,
        SDL_MapRGB(s->format, uint8_t(border >> 16), uint8_t(border >> 8), uint8_t(border)));
    draw_surface_part(s, l, picture, Rect{0, 0, W, H});
}

Rect draw_surface_part(SDL_Surface* s, const WindowLayout& l, std::span<const uint32_t> picture,
                       const Rect& area) {
    const std::vector<int> cols = picture_lines(l.picture.w, W);
    const std::vector<int> rows = picture_lines(l.picture.h, H);
    // Half-open ranges within the picture's window lines. With 480 rows for 200, an area of row 1
    // alone gives y0 = 2 and y1 = 5, so window rows 2 to 4. In a window smaller than the picture
    // the range can be empty.
    const int x0 = first_showing(cols, area.x), x1 = first_showing(cols, area.x + area.w);
    const int y0 = first_showing(rows, area.y), y1 = first_showing(rows, area.y + area.h);
    // Only what lies inside the surface (a window being resized may be
    // smaller than its layout for a moment).
    const int left = l.picture.x, top = l.picture.y;
    // These positions count from the picture's corner, so window column 0 is -left and the
    // surface's right edge is s->w - left.
    const int xa = std::max(x0, -left), xb = std::min(x1, s->w - left);
    const int ya = std::max(y0, -top), yb = std::min(y1, s->h - top);
    if (xa >= xb || ya >= yb) return Rect{};
    Locked lock(s);
    Pen pen(s);
    for (int y = ya; y < yb; ++y) {
        const uint32_t* src = picture.data() + size_t(rows[size_t(y)]) * W;
        // Rows lie pitch bytes apart, which can be more than the width times the bytes per pixel.
        uint8_t* row = static_cast<uint8_t*>(s->pixels) + size_t(top + y) * size_t(s->pitch);
        for (int x = xa; x < xb; ++x) pen.put(row, left + x, pen.map(src[cols[size_t(x)]]));
    }
    return Rect{left + xa, top + ya, xb - xa, yb - ya};
}

void read_surface(SDL_Surface* s, std::vector<uint32_t>& out) {
    Locked lock(s);
    out.assign(size_t(s->w) * size_t(s->h), 0);
    const int bpp = s->format->BytesPerPixel;
    for (int y = 0; y < s->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch);
        for (int x = 0; x < s->w; ++x) {
            uint32_t pixel = 0;
            // Pixels of fewer than 4 bytes fill the low bytes of the zeroed word, matching how
            // Pen::put stores them.
            std::memcpy(&pixel, row + x * bpp, size_t(bpp));
            uint8_t r = 0, g = 0, b = 0;
            SDL_GetRGB(pixel, s->format, &r, &g, &b);
            out[size_t(y) * size_t(s->w) + size_t(x)] = uint32_t(r) << 16 | uint32_t(g) << 8 | b;
        }
    }
}

// Differences at (3, 5) and (10, 7) alone give x = 3, y = 5, w = 8, h = 3. A bottom still at -1
// means no row differed.
Rect picture_difference(std::span<const uint32_t> a, std::span<const uint32_t> b) {
    int top = H, bottom = -1, left = W, right = -1;
    for (int y = 0; y < H; ++y) {
        const uint32_t* p = a.data() + size_t(y) * W;
        const uint32_t* q = b.data() + size_t(y) * W;
        // The two scans below have no bounds check: they rely on this test having left only rows
        // with at least one differing pixel, where both must stop.
        if (std::memcmp(p, q, W * sizeof(uint32_t)) == 0) continue;
        top = std::min(top, y);
        bottom = y;
        int x = 0;
        while (p[x] == q[x]) ++x;
        left = std::min(left, x);
        x = W - 1;
        while (p[x] == q[x]) --x;
        right = std::max(right, x);
    }
    if (bottom < 0) return Rect{};
    return Rect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace platform
