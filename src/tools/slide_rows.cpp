// A picture's light summed into the slide's pixels line by line as the
// picture is read, and the making of a slide from a picture read so.
#include <algorithm>
#include <cmath>

#include "tools/slide_image.h"
#include "tools/slide_taps.h"

namespace lanterna::tools {

namespace {

constexpr size_t kPixels = size_t(kSlideWidth) * kSlideHeight;
// Slide line height in frame units: 480 / 200.
constexpr double kLineHeight = double(kFrameHeight) / kSlideHeight;

// The scale a picture of width x height is fitted (or filled) at.
double FrameScale(int width, int height, bool fill) {
    // Fitting takes the smaller ratio, so the whole picture stays in the frame with bars beside
    // it; filling takes the larger, so the overhang is cut. A 1280 x 720 picture has ratios 0.5
    // and 0.667: fitted it measures 640 x 360, filled about 853 x 480. Neither size may be zero,
    // which the callers check first.
    const double fitX = double(kFrameWidth) / width, fitY = double(kFrameHeight) / height;
    return fill ? std::max(fitX, fitY) : std::min(fitX, fitY);
}

// Of a picture's colours, whether it has exactly two, and which is lighter.
class ColourCount {
public:
    void see(uint32_t p) {
        // The count says which slots hold a colour, so a first pixel of value 0 is not mistaken
        // for one already seen.
        if ((count_ > 0 && p == seen_[0]) || (count_ > 1 && p == seen_[1])) return;
        if (count_ < 2) seen_[count_] = p;
        if (count_ < 3) ++count_;  // three: more than two
    }
    std::optional<uint32_t> lighter_of_two() const {
        // A picture of a single colour gives nothing either. If both colours are equally light,
        // the second one seen is returned.
        if (count_ != 2) return std::nullopt;
        return PixelLight(seen_[0]) > PixelLight(seen_[1]) ? seen_[0] : seen_[1];
    }

private:
    std::array<uint32_t, 2> seen_{};
    size_t count_ = 0;
};

}  // namespace

Taps CellTaps(int n, int count, double start, double step) {
    Taps taps(static_cast<size_t>(count));
    for (int t = 0; t < count; ++t) {
        const double a = start + t * step, b = a + step;
        // Clamping leaves a cell wholly outside the source with first above last, and so without
        // taps. From start 0 with step 2, cell 3 covers 6 to 8 and takes pixels 6 and 7 at 0.5
        // each; with step 0.5 it covers 1.5 to 2 and takes pixel 1 at weight 1.
        const int first = std::max(0, int(std::floor(a))),
                  last = std::min(n - 1, int(std::ceil(b)) - 1);
        for (int i = first; i <= last; ++i) {
            double cover = std::min(b, double(i + 1)) - std::max(a, double(i));
            if (cover > 1e-12) taps[size_t(t)].push_back({i, cover / step});
        }
    }
    return taps;
}

Resampler::Resampler(int w, int h, Taps xs, Taps ys)
    : w_(std::max(w, 0)), h_(std::max(h, 0)), xs_(std::move(xs)), ys_(std::move(ys)) {
    const size_t tw = xs_.size(), th = ys_.size();
    // Compares the sizes of the two in-between tables in 64 bits; only the buffer of the chosen
    // order is allocated.
    across_first_ = uint64_t(h_) * tw <= uint64_t(w_) * th;
    out_.assign(tw * th, 0.0);
    if (across_first_)
        across_.assign(tw, 0.0);
    else
        down_.assign(th * size_t(w_), 0.0);
}

void Resampler::add(std::span<const float> line) {
    // A line that is too short is dropped without being counted, so the next one takes its place.
    if (y_ >= h_ || line.size() < size_t(w_)) return;
    const int y = y_++;
    const size_t tw = xs_.size(), th = ys_.size();
    // The target lines that take a share of line y follow one another.
    while (first_cell_ < th && (ys_[first_cell_].empty() || ys_[first_cell_].back().index < y))
        ++first_cell_;
    bool across_done = false;
    for (size_t cell = first_cell_; cell < th; ++cell) {
        const std::vector<Tap>& taps = ys_[cell];
        if (taps.empty()) continue;
        // Cells run down the source in order, so no later cell can start before this one.
        if (taps.front().index > y) break;
        // A cell's taps have no gaps, so the distance from its first tap finds the weight for line
        // y without a search.
        const double weight = taps[size_t(y - taps.front().index)].weight;
        if (!across_first_) {
            double* to = down_.data() + cell * size_t(w_);
            for (int x = 0; x < w_; ++x) to[x] += weight * line[size_t(x)];
            continue;
        }
        // When a picture is enlarged, one source line feeds several target lines; its sums across
        // are made once and reused for each.
        if (!across_done) {
            for (size_t x = 0; x < tw; ++x) {
                double sum = 0;
                for (const Tap& t : xs_[x]) sum += t.weight * line[size_t(t.index)];
                across_[x] = sum;
            }
            across_done = true;
        }
        double* to = out_.data() + cell * tw;
        for (size_t x = 0; x < tw; ++x) to[x] += weight * across_[x];
    }
}

// Moves the result out, so it can be called once only, after the last line.
std::vector<double> Resampler::finish() {
    if (!across_first_) {
        const size_t tw = xs_.size(), th = ys_.size();
        for (size_t y = 0; y < th; ++y)
            for (size_t x = 0; x < tw; ++x) {
                double sum = 0;
                for (const Tap& t : xs_[x])
                    sum += t.weight * down_[y * size_t(w_) + size_t(t.index)];
                out_[y * tw + x] = sum;
            }
        down_ = {};
    }
    return std::move(out_);
}

struct SlideRows::Sums : Resampler {
    using Resampler::Resampler;
};

SlideRows::SlideRows(int width, int height, bool fill, bool native) {
    if (width <= 0 || height <= 0) return;
    if (native) {
        native_.reserve(kPixels);
        return;
    }
    const double scale = FrameScale(width, height, fill);
    const double left = (kFrameWidth - width * scale) / 2,
                 top = (kFrameHeight - height * scale) / 2;
    sums_ = std::make_unique<Sums>(
        width, height, CellTaps(width, kSlideWidth, -left / scale, 1.0 / scale),
        CellTaps(height, kSlideHeight, -top / scale, kLineHeight / scale));
}

// Defined here because deleting the sums needs the complete type Sums.
SlideRows::~SlideRows() = default;

void SlideRows::add(std::span<const float> row) {
    if (sums_) {
        sums_->add(row);
    } else if (native_.capacity() > 0 && native_.size() < kPixels &&
               row.size() >= size_t(kSlideWidth)) {
        native_.insert(native_.end(), row.begin(), row.begin() + kSlideWidth);
    }
}

std::vector<double> SlideRows::finish() {
    if (sums_) return sums_->finish();
    // Rows that never came are filled up as black.
    native_.resize(kPixels, 0.0);
    return std::move(native_);
}

int ScaleDenominator(int width, int height, bool fill) {
    if (width <= 0 || height <= 0 || (width == kSlideWidth && height == kSlideHeight)) return 1;
    const double scale = FrameScale(width, height, fill);
    // The picture's pixels on the slide's columns and lines.
    const double columns = width * scale, lines = height * scale / kLineHeight;
    // Takes the strongest reduction that still leaves as many pixels as the slide shows. A 2560 x
    // 1920 picture covers 640 columns and 200 lines: at 8 it has only 320 columns, at 4 it has 640
    // x 480, so 4 is returned.
    for (int d : {8, 4, 2})
        if ((width + d - 1) / d >= columns && (height + d - 1) / d >= lines) return d;
    return 1;
}

bool MakeSlideFrom(const PictureFeed& feed, const SlideMaking& how, SlideBytes& slide,
                   std::string& why) {
    const bool may_cut = !how.threshold && !how.dither;
    std::unique_ptr<SlideRows> rows;
    std::vector<float> line;
    ColourCount colours;
    std::optional<uint32_t> lit;  // a picture of two colours: the lighter, lit
    RowTarget target;
    target.denominator = [&](int w, int h) { return ScaleDenominator(w, h, how.fill); };
    target.begin = [&](int w, int h, int denominator) {
        // A second reading starts fresh sums here, so nothing of the first one is left in the
        // result.
        rows = std::make_unique<SlideRows>(
            w, h, how.fill, denominator == 1 && w == kSlideWidth && h == kSlideHeight);
        line.assign(size_t(std::max(w, 0)), 0.0f);
    };
    target.row = [&](std::span<const uint32_t> pixels) {
        const size_t n = std::min(pixels.size(), line.size());
        for (size_t i = 0; i < n; ++i) {
            const uint32_t p = pixels[i];
            if (may_cut && !lit) colours.see(p);
            const double l = lit ? (p == *lit ? 1.0 : 0.0) : PixelLight(p);
            // Inverting happens before the summing, so the bars around the picture stay black.
            line[i] = float(how.invert ? 1.0 - l : l);
        }
        if (rows) rows->add(line);
    };
    if (!feed(target, why)) return false;
    // Setting this switches the row callback from the pixels' own light to 1 for the lighter
    // colour and 0 for the other, so the sums become the share of each dot that the lighter colour
    // covers, cut at one half below.
    if (may_cut) lit = colours.lighter_of_two();
    // A picture of two colours is read again, for its lighter colour alone.
    if (lit && !feed(target, why)) return false;
    const std::vector<double> light = rows ? rows->finish() : std::vector<double>(kPixels, 0.0);
    if (lit) {
        slide = PackSlide(ThresholdBits(light, 0.5));
    } else if (how.threshold) {
        slide = PackSlide(ThresholdBits(light, *how.threshold));
    } else {
        slide = PackSlide(DitherBits(light));
    }
    return true;
}

}  // namespace lanterna::tools
