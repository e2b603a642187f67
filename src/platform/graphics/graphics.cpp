// Graphics: the screen, the current point, colours and single pixels.
#include "platform/graphics/graphics.h"

#include "platform/machine/machine.h"
#include "platform/video/font.h"

namespace platform {

namespace {
// Byte of scan line y in the interlaced video memory.
size_t line_offset(int y) { return size_t(y & 1) * 8192 + size_t(y >> 1) * 80; }
}  // namespace

Graphics::Graphics(Machine& m) : Graphics(m, Font::system()) {}

Graphics::Graphics(Machine& m, const Font& font) : m_(m), font_(font) {
    // In a text mode width() is 0, so the point starts at (0, 100) until screen() centres it.
    current_ = {width() / 2, height() / 2};
}

bool Graphics::active() const {
    return m_.mode() == VideoMode::cga320 || m_.mode() == VideoMode::cga640;
}

int Graphics::width() const {
    switch (m_.mode()) {
    case VideoMode::cga320: return 320;
    case VideoMode::cga640: return 640;
    default: return 0;
    }
}

int Graphics::bits_per_pixel() const {
    switch (m_.mode()) {
    case VideoMode::cga320: return 2;
    case VideoMode::cga640: return 1;
    default: return 0;
    }
}

GfxError Graphics::screen(VideoMode mode) {
    if (mode != VideoMode::cga320 && mode != VideoMode::cga640)
        return GfxError::illegal_function_call;
    m_.set_mode(mode);
    // Follows set_mode() so that width() is the new mode's: the point becomes (160, 100) or (320,
    // 100).
    current_ = {width() / 2, height() / 2};
    return GfxError::ok;
}

GfxError Graphics::colour(int background, int palette) {
    if (!active() || background < 0 || background > 15 || palette < 0 || palette > 255)
        return GfxError::illegal_function_call;
    uint8_t v = uint8_t(background);
    // Bit 5 carries the palette: background 1 with palette 3 gives 0x21 on 320 x 200 and 0x01 on
    // 640 x 200.
    if (m_.mode() == VideoMode::cga320 && (palette & 1)) v |= 0x20;
    m_.set_colour_select(v);
    return GfxError::ok;
}

double Graphics::default_aspect() const {
    return m_.mode() == VideoMode::cga640 ? 5.0 / 12.0 : 5.0 / 6.0;
}

GfxError Graphics::move_to(int x, int y) {
    if (!active()) return GfxError::illegal_function_call;
    if (!coord_ok(x) || !coord_ok(y)) return GfxError::overflow;
    current_ = {x, y};
    return GfxError::ok;
}

// The number of colours is a power of two, so a mask does the modulo: on 320 x 200 colour 6
// becomes 6 & 3 = 2, and -1 becomes 3. On false `pixel` is left as it was.
bool Graphics::resolve(int colour, int& pixel) const {
    int colours = 1 << bits_per_pixel();
    if (colour == -1) {
        pixel = colours - 1;
        return true;
    }
    if (colour < 0 || colour > 255) return false;
    pixel = colour & (colours - 1);
    return true;
}

// The caller must have checked that (x, y) is on the screen. At 2 bits a pixel, x = 5 reads byte 1
// of the line and shifts it right by 6 - 2 * 1 = 4.
int Graphics::raw_get(int x, int y) const {
    const auto& mem = m_.cga_memory();
    size_t base = line_offset(y);
    if (bits_per_pixel() == 2) {
        uint8_t v = mem[base + size_t(x >> 2)];
        return (v >> (6 - 2 * (x & 3))) & 3;
    }
    uint8_t v = mem[base + size_t(x >> 3)];
    return (v >> (7 - (x & 7))) & 1;
}

void Graphics::raw_set(int x, int y, int c) {
    auto& mem = m_.cga_memory();
    size_t base = line_offset(y);
    if (bits_per_pixel() == 2) {
        int shift = 6 - 2 * (x & 3);
        uint8_t& b = mem[base + size_t(x >> 2)];
        // The pixel's two bits are cleared before the new ones go in, and its three neighbours in
        // the byte keep their colours.
        b = uint8_t((b & ~(3 << shift)) | ((c & 3) << shift));
        return;
    }
    int shift = 7 - (x & 7);
    uint8_t& b = mem[base + size_t(x >> 3)];
    b = uint8_t((b & ~(1 << shift)) | ((c & 1) << shift));
}

GfxError Graphics::pset(int x, int y, int colour) {
    if (!active()) return GfxError::illegal_function_call;
    if (!coord_ok(x) || !coord_ok(y)) return GfxError::overflow;
    int c = 0;
    if (!resolve(colour, c)) return GfxError::illegal_function_call;
    // A point off the screen is dropped by plot(), yet the call succeeds and the current point
    // still moves there; the failed checks above leave it in place.
    plot(x, y, c);
    current_ = {x, y};
    return GfxError::ok;
}

int Graphics::point(int x, int y) const {
    if (!active() || !on_screen(x, y)) return -1;
    return raw_get(x, y);
}

}  // namespace platform
