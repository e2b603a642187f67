#include "tools/slide_image.h"

#include <algorithm>
#include <cmath>

#include "tools/slide_taps.h"

namespace lanterna::tools {

namespace {

constexpr size_t kPixels = size_t(kSlideWidth) * kSlideHeight;
// Slide line height in frame units: 480 / 200.
constexpr double kLineHeight = double(kFrameHeight) / kSlideHeight;

std::vector<double> Resample(std::span<const float> src, int w, int h, const Taps& xs,
                             const Taps& ys) {
    Resampler r(w, h, xs, ys);
    for (int y = 0; y < h; ++y) r.add(src.subspan(size_t(y) * size_t(w), size_t(w)));
    return r.finish();
}

const std::array<double, 256>& LinearTable() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            double c = i / 255.0;
            t[size_t(i)] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}

// The error diffusion's shares. A slide pixel is 2.4 times as tall as it
// is wide, so error sent to the line below travels 2.4 times as far as
// error sent along the line: more of it goes along the line than the
// classic 7, 3, 5 and 1 sixteenths send. On the snapshot tests' picture
// (a shaded ball, colour waves, a grey ramp) this keeps every 16 x 16
// patch of the 4:3 picture within 4 % of the source's light, where the
// classic shares with a fixed threshold strayed by up to 6 %.
constexpr double kAhead = 0.65, kBelowBehind = 0.10, kBelow = 0.20, kBelowAhead = 0.05;
// The threshold wanders by up to a quarter either way with a fixed noise,
// which breaks up the worms of plain error diffusion and lets dark and
// light areas start their pattern at once after an edge.
constexpr double kThresholdNoise = 0.5;

// A fixed noise from -0.5 to 0.5 for each pixel (an integer hash).
double Noise(int x, int y) {
    uint32_t h = uint32_t(x) * 0x9E3779B1u ^ uint32_t(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return double(h >> 8) / double(1u << 24) - 0.5;
}

uint32_t Scaled(uint32_t colour, double light) {
    uint32_t out = 0;
    for (int shift : {16, 8, 0})
        out |= uint32_t(SrgbFromLinear(light * LinearFromSrgb(uint8_t(colour >> shift)))) << shift;
    return out;
}

}  // namespace

SlideBytes PackSlide(std::span<const uint8_t> bits) {
    SlideBytes slide{};
    for (int y = 0; y < kSlideHeight; ++y)
        for (int x = 0; x < kSlideWidth; ++x) {
            size_t i = size_t(y) * kSlideWidth + size_t(x);
            if (i < bits.size() && bits[i]) slide[SlideByteOffset(x, y)] |= SlideBitMask(x);
        }
    return slide;
}

std::vector<uint8_t> UnpackSlide(const SlideBytes& slide) {
    std::vector<uint8_t> bits(kPixels, 0);
    for (int y = 0; y < kSlideHeight; ++y)
        for (int x = 0; x < kSlideWidth; ++x)
            bits[size_t(y) * kSlideWidth + size_t(x)] =
                (slide[SlideByteOffset(x, y)] & SlideBitMask(x)) ? 1 : 0;
    return bits;
}

double LinearFromSrgb(uint8_t value) { return LinearTable()[value]; }

uint8_t SrgbFromLinear(double light) {
    double l = std::clamp(light, 0.0, 1.0);
    double c = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
    return uint8_t(std::lround(c * 255.0));
}

double PixelLight(uint32_t rgb) {
    const auto& t = LinearTable();
    return 0.2126 * t[(rgb >> 16) & 0xFF] + 0.7152 * t[(rgb >> 8) & 0xFF] + 0.0722 * t[rgb & 0xFF];
}

std::vector<double> SlideLight(std::span<const float> light, int width, int height, bool fill) {
    if (width <= 0 || height <= 0 || light.size() < size_t(width) * size_t(height))
        return std::vector<double>(kPixels, 0.0);
    SlideRows rows(width, height, fill, width == kSlideWidth && height == kSlideHeight);
    for (int y = 0; y < height; ++y)
        rows.add(light.subspan(size_t(y) * size_t(width), size_t(width)));
    return rows.finish();
}

std::vector<uint8_t> ThresholdBits(std::span<const double> light, double level) {
    std::vector<uint8_t> bits(light.size(), 0);
    for (size_t i = 0; i < light.size(); ++i)
        bits[i] = light[i] > 0 && light[i] >= level - 1e-9 ? 1 : 0;
    return bits;
}

std::vector<uint8_t> DitherBits(std::span<const double> light) {
    std::vector<uint8_t> bits(kPixels, 0);
    if (light.size() < kPixels) return bits;
    std::vector<double> work(light.begin(), light.begin() + kPixels);
    auto spread = [&](int x, int y, double amount) {
        if (x >= 0 && x < kSlideWidth && y < kSlideHeight)
            work[size_t(y) * kSlideWidth + size_t(x)] += amount;
    };
    for (int y = 0; y < kSlideHeight; ++y) {
        const int dir = y % 2 == 0 ? 1 : -1;
        for (int n = 0; n < kSlideWidth; ++n) {
            const int x = dir > 0 ? n : kSlideWidth - 1 - n;
            const size_t i = size_t(y) * kSlideWidth + size_t(x);
            const bool lit = work[i] >= 0.5 + kThresholdNoise * Noise(x, y);
            bits[i] = lit ? 1 : 0;
            const double err = work[i] - (lit ? 1.0 : 0.0);
            spread(x + dir, y, err * kAhead);
            spread(x - dir, y + 1, err * kBelowBehind);
            spread(x, y + 1, err * kBelow);
            spread(x + dir, y + 1, err * kBelowAhead);
        }
    }
    return bits;
}

std::optional<std::array<uint32_t, 2>> TwoColours(const Picture& picture) {
    std::array<uint32_t, 2> seen{};
    size_t count = 0;
    for (uint32_t p : picture.pixels) {
        if ((count > 0 && p == seen[0]) || (count > 1 && p == seen[1])) continue;
        if (count == 2) return std::nullopt;
        seen[count++] = p;
    }
    if (count != 2) return std::nullopt;
    if (PixelLight(seen[0]) > PixelLight(seen[1])) std::swap(seen[0], seen[1]);
    return seen;
}

SlideBytes MakeSlide(const Picture& picture, const SlideMaking& how) {
    const PictureFeed feed = [&](RowTarget& target, std::string&) {
        target.begin(picture.width, picture.height, 1);
        const size_t w = size_t(std::max(picture.width, 0));
        for (int y = 0; y < picture.height; ++y)
            target.row(std::span<const uint32_t>(picture.pixels).subspan(size_t(y) * w, w));
        return true;
    };
    SlideBytes slide{};
    std::string why;
    MakeSlideFrom(feed, how, slide, why);
    return slide;
}

Picture SlidePicture(const SlideBytes& slide, uint32_t colour, bool native) {
    const std::vector<uint8_t> bits = UnpackSlide(slide);
    Picture p;
    p.width = kSlideWidth;
    p.height = native ? kSlideHeight : kFrameHeight;
    p.pixels.resize(size_t(p.width) * size_t(p.height));
    for (int y = 0; y < p.height; ++y) {
        // Frame line y's middle, y + 0.5, lies in slide line (y + 0.5) / 2.4.
        const int line = native ? y : (2 * y + 1) * kSlideHeight / (2 * kFrameHeight);
        for (int x = 0; x < p.width; ++x)
            p.pixels[size_t(y) * size_t(p.width) + size_t(x)] =
                bits[size_t(line) * kSlideWidth + size_t(x)] ? colour : 0;
    }
    return p;
}

Picture SlideThumbnail(const SlideBytes& slide, uint32_t colour, int width, int height) {
    Picture p;
    if (width <= 0 || height <= 0) return p;
    const std::vector<uint8_t> bits = UnpackSlide(slide);
    const std::vector<float> light(bits.begin(), bits.end());
    const Taps xs = CellTaps(kSlideWidth, width, 0, double(kSlideWidth) / width);
    const Taps ys = CellTaps(kSlideHeight, height, 0, double(kSlideHeight) / height);
    const std::vector<double> mean = Resample(light, kSlideWidth, kSlideHeight, xs, ys);
    p.width = width;
    p.height = height;
    p.pixels.resize(mean.size());
    for (size_t i = 0; i < mean.size(); ++i) p.pixels[i] = Scaled(colour, mean[i]);
    return p;
}

}  // namespace lanterna::tools
