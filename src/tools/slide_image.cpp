#include "tools/slide_image.h"

#include <algorithm>
#include <cmath>

namespace lanterna::tools {

namespace {

constexpr size_t kPixels = size_t(kSlideWidth) * kSlideHeight;
// Slide line height in frame units: 480 / 200.
constexpr double kLineHeight = double(kFrameHeight) / kSlideHeight;

// One source pixel's share of a target cell.
struct Tap {
    int index;
    double weight;
};
using Taps = std::vector<std::vector<Tap>>;

// Target cell t (0 ... count - 1) covers the source stretch from
// start + t * step to start + (t + 1) * step; each source pixel 0 ... n - 1
// in it weighs the part of the cell it covers, so a cell partly outside
// the source comes out darker, as the black around the picture.
Taps CellTaps(int n, int count, double start, double step) {
    Taps taps(static_cast<size_t>(count));
    for (int t = 0; t < count; ++t) {
        const double a = start + t * step, b = a + step;
        const int first = std::max(0, int(std::floor(a))),
                  last = std::min(n - 1, int(std::ceil(b)) - 1);
        for (int i = first; i <= last; ++i) {
            double cover = std::min(b, double(i + 1)) - std::max(a, double(i));
            if (cover > 1e-12) taps[size_t(t)].push_back({i, cover / step});
        }
    }
    return taps;
}

// The mean of `src` (w x h) over every cell of the two tap tables; the
// smaller of the two possible in-between tables is made.
std::vector<double> Resample(std::span<const float> src, int w, int h, const Taps& xs,
                             const Taps& ys) {
    const size_t tw = xs.size(), th = ys.size();
    std::vector<double> out(tw * th, 0.0);
    if (uint64_t(h) * tw <= uint64_t(w) * th) {
        // Across first: every source line to the target's width.
        std::vector<double> across(size_t(h) * tw, 0.0);
        std::vector<bool> used(size_t(h), false);
        for (const auto& cell : ys)
            for (const Tap& t : cell) used[size_t(t.index)] = true;
        for (int y = 0; y < h; ++y) {
            if (!used[size_t(y)]) continue;
            const float* line = src.data() + size_t(y) * size_t(w);
            for (size_t x = 0; x < tw; ++x) {
                double sum = 0;
                for (const Tap& t : xs[x]) sum += t.weight * line[t.index];
                across[size_t(y) * tw + x] = sum;
            }
        }
        for (size_t y = 0; y < th; ++y)
            for (const Tap& t : ys[y])
                for (size_t x = 0; x < tw; ++x)
                    out[y * tw + x] += t.weight * across[size_t(t.index) * tw + x];
    } else {
        // Down first: the source's columns to the target's height.
        std::vector<double> down(th * size_t(w), 0.0);
        for (size_t y = 0; y < th; ++y)
            for (const Tap& t : ys[y]) {
                const float* line = src.data() + size_t(t.index) * size_t(w);
                double* to = down.data() + y * size_t(w);
                for (int x = 0; x < w; ++x) to[x] += t.weight * line[x];
            }
        for (size_t y = 0; y < th; ++y)
            for (size_t x = 0; x < tw; ++x) {
                double sum = 0;
                for (const Tap& t : xs[x]) sum += t.weight * down[y * size_t(w) + size_t(t.index)];
                out[y * tw + x] = sum;
            }
    }
    return out;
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
    if (width == kSlideWidth && height == kSlideHeight)
        return {light.begin(), light.begin() + kPixels};
    const double fitX = double(kFrameWidth) / width, fitY = double(kFrameHeight) / height;
    const double scale = fill ? std::max(fitX, fitY) : std::min(fitX, fitY);
    const double left = (kFrameWidth - width * scale) / 2,
                 top = (kFrameHeight - height * scale) / 2;
    const Taps xs = CellTaps(width, kSlideWidth, -left / scale, 1.0 / scale);
    const Taps ys = CellTaps(height, kSlideHeight, -top / scale, kLineHeight / scale);
    return Resample(light, width, height, xs, ys);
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
    std::optional<std::array<uint32_t, 2>> two;
    if (!how.threshold && !how.dither) two = TwoColours(picture);
    std::vector<float> light(picture.pixels.size());
    for (size_t i = 0; i < light.size(); ++i) {
        double l =
            two ? (picture.pixels[i] == (*two)[1] ? 1.0 : 0.0) : PixelLight(picture.pixels[i]);
        light[i] = float(how.invert ? 1.0 - l : l);
    }
    std::vector<double> slide = SlideLight(light, picture.width, picture.height, how.fill);
    if (two) return PackSlide(ThresholdBits(slide, 0.5));
    if (how.threshold) return PackSlide(ThresholdBits(slide, *how.threshold));
    return PackSlide(DitherBits(slide));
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
