// Graphics: capture and put of image blocks.
//
// Block layout: word 0 the width in bits (pixels x bits a pixel), word 1
// the height, then the rows top to bottom, each (width x bits + 7) / 8
// bytes with the leftmost pixel in the highest bits; the bytes run on and
// are paired into little-endian words, an odd last byte with a zero byte.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"

namespace platform {

namespace {
// k counts bytes from the end of the two header words, and an even k is the low half of its word.
// Byte 5, for example, is the high half of word 2 + 5 / 2 = 4.
uint8_t block_byte(std::span<const uint16_t> block, size_t k) {
    uint16_t w = block[2 + k / 2];
    return uint8_t((k & 1) ? (w >> 8) : (w & 0xFF));
}
}  // namespace

// Each row is rounded up to whole bytes first, then the total to whole words. For 10 x 3 pixels at
// 2 bits a row takes (20 + 7) / 8 = 3 bytes, so 9 bytes fill 5 words and the result is 7. A size
// of zero or less gives the header alone.
size_t Graphics::block_words(int w, int h, int bits_per_pixel) {
    if (w <= 0 || h <= 0 || bits_per_pixel <= 0) return 2;
    size_t row = (size_t(w) * size_t(bits_per_pixel) + 7) / 8;
    return 2 + (row * size_t(h) + 1) / 2;
}

size_t Graphics::block_words(int w, int h) const { return block_words(w, h, bits_per_pixel()); }

GfxError Graphics::get(int x1, int y1, int x2, int y2, std::span<uint16_t> block) const {
    if (!active()) return GfxError::illegal_function_call;
    int left = std::min(x1, x2), right = std::max(x1, x2);
    int top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (!on_screen(left, top) || !on_screen(right, bottom)) return GfxError::illegal_function_call;
    const int w = right - left + 1, h = bottom - top + 1, bits = bits_per_pixel();
    const size_t need = block_words(w, h);
    if (block.size() < need) return GfxError::illegal_function_call;

    // Pixels are ORed in below, so old contents must go first; this also zeroes the padding bits
    // and the odd last byte. Words past need keep their values.
    std::fill(block.begin(), block.begin() + std::ptrdiff_t(need), uint16_t(0));
    block[0] = uint16_t(w * bits);
    block[1] = uint16_t(h);
    const size_t row_bytes = (size_t(w) * size_t(bits) + 7) / 8;
    for (int r = 0; r < h; ++r) {
        for (int i = 0; i < w; ++i) {
            size_t bit = size_t(i) * size_t(bits);  // from the row's first MSB
            size_t k = size_t(r) * row_bytes + bit / 8;
            // At 2 bits, pixel 5 starts at bit 10: byte 1, shift 8 - 2 - 2 = 4. This relies on a
            // pixel never straddling two bytes, which holds for depths that divide 8.
            int shift = 8 - bits - int(bit % 8);
            uint16_t v = uint16_t(raw_get(left + i, top + r) << shift);
            block[2 + k / 2] |= (k & 1) ? uint16_t(v << 8) : v;
        }
    }
    return GfxError::ok;
}

// The corners are tested before the size is worked out, so the allocation is bounded by the
// screen. The caller's vector is replaced only on success.
GfxError Graphics::get(int x1, int y1, int x2, int y2, std::vector<uint16_t>& block) const {
    if (!active() || !on_screen(x1, y1) || !on_screen(x2, y2))
        return GfxError::illegal_function_call;
    int w = std::abs(x2 - x1) + 1, h = std::abs(y2 - y1) + 1;
    std::vector<uint16_t> out(block_words(w, h));
    // The explicit span picks the other overload; passing the vector itself would call this one
    // again.
    GfxError e = get(x1, y1, x2, y2, std::span<uint16_t>(out));
    if (e == GfxError::ok) block = std::move(out);
    return e;
}

GfxError Graphics::put(int x, int y, std::span<const uint16_t> block, PutAction action) {
    if (!active() || block.size() < 2) return GfxError::illegal_function_call;
    const int bits = bits_per_pixel();
    // The header holds bits, so the width depends on the mode in force now: 20 bits are 10 pixels
    // at 2 bits each but 20 pixels at 1.
    const int w = block[0] / bits, h = block[1];
    if (w <= 0 || h <= 0) return GfxError::illegal_function_call;
    if (block.size() < block_words(w, h)) return GfxError::illegal_function_call;
    // The block must fit whole, as nothing is clipped. Subtracting w from the width, not adding it
    // to x, keeps a huge x from overflowing.
    if (x < 0 || y < 0 || x > width() - w || y > height() - h)
        return GfxError::illegal_function_call;

    const int mask = (1 << bits) - 1;
    const size_t row_bytes = (size_t(w) * size_t(bits) + 7) / 8;
    for (int r = 0; r < h; ++r) {
        for (int i = 0; i < w; ++i) {
            size_t bit = size_t(i) * size_t(bits);
            size_t k = size_t(r) * row_bytes + bit / 8;
            int shift = 8 - bits - int(bit % 8);
            int src = (block_byte(block, k) >> shift) & mask;
            int dst = raw_get(x + i, y + r);
            switch (action) {
            case PutAction::pset: dst = src; break;
            // The mask drops the high bits that ~ sets: at 2 bits, 1 becomes 2.
            case PutAction::preset: dst = ~src & mask; break;
            case PutAction::xor_: dst ^= src; break;
            case PutAction::or_: dst |= src; break;
            case PutAction::and_: dst &= src; break;
            }
            raw_set(x + i, y + r, dst);
        }
    }
    return GfxError::ok;
}

}  // namespace platform
