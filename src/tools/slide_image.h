// A slide as the 640 x 200 two-colour screen holds it: 16,384 bytes of
// interlaced screen memory (even scan lines from byte 0, odd ones from
// byte 8,192, 80 bytes a line, leftmost pixel in the highest bit), and the
// picture work of the snapshot tool: scaling any picture to 640 x 200 and
// turning it into one bit a pixel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lanterna::tools {

constexpr int kSlideWidth = 640;
constexpr int kSlideHeight = 200;
constexpr size_t kSlideBytes = 16384;
using SlideBytes = std::array<uint8_t, kSlideBytes>;

// Byte offset of pixel (x, y) in the slide, and its bit mask.
constexpr size_t SlideByteOffset(int x, int y) {
    return size_t(y & 1) * 8192 + size_t(y >> 1) * 80 + size_t(x >> 3);
}
constexpr uint8_t SlideBitMask(int x) { return uint8_t(0x80u >> (x & 7)); }

// 640 x 200 bits (0 or 1, row by row) to slide bytes, and back. The bytes
// that are not shown (8,000-8,191 and 16,192-16,383) are written as zero.
SlideBytes PackSlide(std::span<const uint8_t> bits);
std::vector<uint8_t> UnpackSlide(const SlideBytes& slide);

// Luminance 0-255 of a 0xRRGGBB pixel (0.299 R + 0.587 G + 0.114 B).
double Luminance(uint32_t rgb);

// The picture scaled to 640 x 200 as luminance values: each target pixel
// is the mean of the source pixels its area covers (a box filter), at
// least the one source pixel under it, so enlarging is nearest-neighbour.
// A 4:3 picture is squeezed to 200 lines as the screen shows it.
std::vector<double> ScaleToSlide(std::span<const uint32_t> pixels, int width, int height);

// One bit a pixel: lit where the luminance is at least `percent` % of
// white (0-100).
std::vector<uint8_t> ThresholdBits(std::span<const double> lum, int percent);
// One bit a pixel by Floyd-Steinberg error diffusion, left to right on
// every line, so the same picture always gives the same bits.
std::vector<uint8_t> DitherBits(std::span<const double> lum);

}  // namespace lanterna::tools
