// The resampling taps shared by the slide's light and its thumbnails.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace lanterna::tools {

// One source pixel's share of a target cell.
struct Tap {
    int index;
    double weight;
};
using Taps = std::vector<std::vector<Tap>>;

// Target cell t (0 ... count - 1) covers the source stretch from
// start + t * step to start + (t + 1) * step; each source pixel 0 ... n - 1
// in it weighs the part of the cell it covers, so a cell partly outside
// the source comes out darker, as the black around the picture. A cell's
// taps are source pixels that follow one another.
Taps CellTaps(int n, int count, double start, double step);

// The mean of a w x h source over every cell of the two tap tables, taken
// from the source's lines as they come, top to bottom. Of the two orders
// of summing, the one with the smaller in-between table is taken: across
// first (each line to the target's width, added into the target lines at
// once), or down first (the target's lines at the source's width, then
// across). Either way each sum is made in the same order as by a whole
// picture in memory, so the result does not depend on how it was fed.
class Resampler {
public:
    Resampler(int w, int h, Taps xs, Taps ys);
    // The next source line (w values); lines past the h-th are ignored.
    void add(std::span<const float> line);
    // The target, xs.size() x ys.size() values, line by line.
    std::vector<double> finish();

private:
    int w_, h_, y_ = 0;
    Taps xs_, ys_;
    bool across_first_;
    size_t first_cell_ = 0;       // the first target line that may use line y_
    std::vector<double> out_;     // the target
    std::vector<double> down_;    // down first: the target's lines at the source's width
    std::vector<double> across_;  // across first: one source line at the target's width
};

}  // namespace lanterna::tools
