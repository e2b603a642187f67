// A slide as the 640 x 200 two-colour screen holds it: 16,384 bytes of
// interlaced screen memory (even scan lines from byte 0, odd ones from
// byte 8,192, 80 bytes a line, leftmost pixel in the highest bit), and the
// picture work of the snapshot tool.
//
// A slide is seen at 4:3, so one of its pixels is 2.4 times as tall as it
// is wide. Pictures are fitted to that shape: a picture of W x H square
// pixels keeps its proportions inside a 640 x 480 frame of square units
// (slide column x covers units x to x + 1, slide line y covers units 2.4 y
// to 2.4 (y + 1)). All the arithmetic on brightness is done in linear
// light: sRGB values are decoded, areas are averaged and errors diffused
// as light, so a patch of lit and dark pixels gives off the light of the
// picture it was made from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lanterna::tools {

constexpr int kSlideWidth = 640;
constexpr int kSlideHeight = 200;
constexpr size_t kSlideBytes = 16384;
using SlideBytes = std::array<uint8_t, kSlideBytes>;
// The 4:3 frame a slide is seen in, in square units.
constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;

// Byte offset of pixel (x, y) in the slide, and its bit mask.
constexpr size_t SlideByteOffset(int x, int y) {
    return size_t(y & 1) * 8192 + size_t(y >> 1) * 80 + size_t(x >> 3);
}
constexpr uint8_t SlideBitMask(int x) { return uint8_t(0x80u >> (x & 7)); }

// 640 x 200 bits (0 or 1, row by row) to slide bytes, and back. The bytes
// that are not shown (8,000-8,191 and 16,192-16,383) are written as zero.
SlideBytes PackSlide(std::span<const uint8_t> bits);
std::vector<uint8_t> UnpackSlide(const SlideBytes& slide);

// ---- light ------------------------------------------------------------

// An sRGB value 0-255 as linear light 0-1, and back (rounded).
double LinearFromSrgb(uint8_t value);
uint8_t SrgbFromLinear(double light);
// The light of a 0xRRGGBB pixel: 0.2126 R + 0.7152 G + 0.0722 B, linear.
double PixelLight(uint32_t rgb);

// ---- pictures ---------------------------------------------------------

// A picture of width x height 0xRRGGBB pixels, row by row.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

// The largest picture read, in pixels (8,192 x 8,192, about 67 million).
constexpr uint64_t kMaxPicturePixels = uint64_t(1) << 26;

// Reads a PNG or a JPEG file (told apart by their first bytes; a JPEG's
// orientation tag is applied). False, with the reason in `why`, when the
// file cannot be read, is neither, or is larger than kMaxPicturePixels.
bool ReadPicture(const std::string& path, Picture& picture, std::string& why);
// The JPEG decoder on its own, for a file's bytes.
bool DecodeJpeg(std::span<const uint8_t> data, Picture& picture, std::string& why);
// Writes the picture as a PNG.
bool WritePicture(const std::string& path, const Picture& picture, std::string& why);

// ---- pictures to slides ---------------------------------------------------

struct SlideMaking {
    // Fit the whole picture and leave black bars (false), or fill the
    // whole slide and crop what lies outside (true).
    bool fill = false;
    // Lit where the light is at least this share of white (0-1); none:
    // dithered, except for pictures of two colours (see MakeSlide).
    std::optional<double> threshold;
    // Dither even a picture of two colours.
    bool dither = false;
    // Dark for light: the picture's light is turned over before the rest.
    bool invert = false;
};

// The picture's light on each of the 640 x 200 slide pixels (row by row):
// the mean of `light` (width x height values, 0-1) over the part of the
// 4:3 frame that the slide pixel covers, fitted or filled and centred;
// what lies outside the picture is 0. A picture of exactly 640 x 200 is
// taken as a slide's own pixels, one for one.
std::vector<double> SlideLight(std::span<const float> light, int width, int height, bool fill);

// SlideLight of a picture handed over line by line, top to bottom: the
// same sums in the same order, so the same result to the last bit, while
// only the sums of the slide's lines are held (at most 200 lines of the
// picture's width). `native`: the picture is a slide's own 640 x 200 pixels.
class SlideRows {
public:
    SlideRows(int width, int height, bool fill, bool native);
    ~SlideRows();
    SlideRows(const SlideRows&) = delete;
    SlideRows& operator=(const SlideRows&) = delete;
    void add(std::span<const float> row);  // `width` values
    std::vector<double> finish();

private:
    struct Sums;
    std::unique_ptr<Sums> sums_;
    std::vector<double> native_;
};

// What a picture's reader hands its rows to: first the scale to read it at
// (1, 2, 4 or 8 for 1/1 to 1/8, asked with its full size as shown; a reader
// that cannot scale reads at 1/1), then the size of the rows it reads and
// the scale it took, then the rows, top to bottom, 0xRRGGBB.
struct RowTarget {
    std::function<int(int width, int height)> denominator;
    std::function<void(int width, int height, int denominator)> begin;
    std::function<void(std::span<const uint32_t> row)> row;
};
// Reads a picture into the target, from its start each time it is called;
// false with the reason in `why`.
using PictureFeed = std::function<bool(RowTarget& target, std::string& why)>;

// The scale for reading a picture of width x height: the largest 1/d
// (d = 1, 2, 4, 8) whose pixels still cover every slide pixel of the part
// of the frame the picture lies in (fitted or filled).
int ScaleDenominator(int width, int height, bool fill);

// MakeSlide of a picture read through `feed` (twice for a picture of two
// colours); false with the reader's reason.
bool MakeSlideFrom(const PictureFeed& feed, const SlideMaking& how, SlideBytes& slide,
                   std::string& why);
// The slide of a PNG or JPEG file, read as ReadPicture reads it but line by
// line (a JPEG at the scale ScaleDenominator gives), never held whole.
bool ReadSlide(const std::string& path, const SlideMaking& how, SlideBytes& slide,
               std::string& why);

// One bit a pixel: lit where the light is at least `level` and above 0.
std::vector<uint8_t> ThresholdBits(std::span<const double> light, double level);
// One bit a pixel by error diffusion in linear light (Floyd-Steinberg's,
// with shares for pixels 2.4 times as tall as wide and a threshold that
// wanders by a fixed noise), lines taken alternately left to right and
// right to left: the mean of every patch keeps the picture's light, and
// the same picture always gives the same bits.
std::vector<uint8_t> DitherBits(std::span<const double> light);

// The picture's two colours, darker first, when it has no more than two
// (a picture of one colour has none).
std::optional<std::array<uint32_t, 2>> TwoColours(const Picture& picture);

// The whole making of a slide. A picture of two colours (a drawing, or a
// slide that lanterna-snap exported) is cut half-way between them, its
// lighter colour lit, so that it comes back as it was; other pictures are
// dithered unless a threshold is given.
SlideBytes MakeSlide(const Picture& picture, const SlideMaking& how);

// ---- slides to pictures ---------------------------------------------------

// The slide drawn in `colour` (0xRRGGBB) on black: 640 x 480 as it is seen
// (slide line y fills the frame lines whose middle lies in it, two or
// three of them), or 640 x 200 one for one when `native`.
Picture SlidePicture(const SlideBytes& slide, uint32_t colour, bool native);
// The slide at 4:3 in width x height pixels, each the mean light of the
// slide pixels it covers.
Picture SlideThumbnail(const SlideBytes& slide, uint32_t colour, int width, int height);

}  // namespace lanterna::tools
