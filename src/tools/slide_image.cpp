#include "tools/slide_image.h"

#include <algorithm>

namespace lanterna::tools {

namespace {
constexpr size_t kPixels = size_t(kSlideWidth) * kSlideHeight;
}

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

double Luminance(uint32_t rgb) {
    double r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return 0.299 * r + 0.587 * g + 0.114 * b;
}

std::vector<double> ScaleToSlide(std::span<const uint32_t> pixels, int width, int height) {
    std::vector<double> out(kPixels, 0.0);
    if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height)) return out;
    for (int ty = 0; ty < kSlideHeight; ++ty) {
        int y0 = int(int64_t(ty) * height / kSlideHeight);
        int y1 = std::max(y0 + 1, int(int64_t(ty + 1) * height / kSlideHeight));
        for (int tx = 0; tx < kSlideWidth; ++tx) {
            int x0 = int(int64_t(tx) * width / kSlideWidth);
            int x1 = std::max(x0 + 1, int(int64_t(tx + 1) * width / kSlideWidth));
            double sum = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) sum += Luminance(pixels[size_t(y) * size_t(width) + size_t(x)]);
            out[size_t(ty) * kSlideWidth + size_t(tx)] = sum / double((y1 - y0) * (x1 - x0));
        }
    }
    return out;
}

std::vector<uint8_t> ThresholdBits(std::span<const double> lum, int percent) {
    std::vector<uint8_t> bits(lum.size(), 0);
    const double level = 255.0 * std::clamp(percent, 0, 100) / 100.0;
    for (size_t i = 0; i < lum.size(); ++i) bits[i] = lum[i] >= level ? 1 : 0;
    return bits;
}

std::vector<uint8_t> DitherBits(std::span<const double> lum) {
    std::vector<uint8_t> bits(lum.size(), 0);
    if (lum.size() < kPixels) return bits;
    std::vector<double> work(lum.begin(), lum.begin() + kPixels);
    auto spread = [&](int x, int y, double amount) {
        if (x >= 0 && x < kSlideWidth && y < kSlideHeight) work[size_t(y) * kSlideWidth + size_t(x)] += amount;
    };
    for (int y = 0; y < kSlideHeight; ++y)
        for (int x = 0; x < kSlideWidth; ++x) {
            size_t i = size_t(y) * kSlideWidth + size_t(x);
            double old = work[i];
            bool lit = old >= 127.5;
            bits[i] = lit ? 1 : 0;
            double err = old - (lit ? 255.0 : 0.0);
            spread(x + 1, y, err * 7 / 16);
            spread(x - 1, y + 1, err * 3 / 16);
            spread(x, y + 1, err * 5 / 16);
            spread(x + 1, y + 1, err * 1 / 16);
        }
    return bits;
}

}  // namespace lanterna::tools
