// SaveObject and its scans for the picture on the graphics screen.
#include "drawing/save_object.h"

#include <algorithm>
#include <span>
#include <vector>

#include "platform/disk/dos.h"

namespace lanterna::drawing {

namespace {

using platform::GfxError;

// Marks both the passing scan line and the outline. Neither stays on the screen: scan puts the
// saved pixels back, and SaveObject redraws the outline in colour 0.
constexpr int kStandardColour = 3;

// A mode other than 1 or 2 gives width 0, which no largest_x can be below, so it is refused.
bool screen_fits(const platform::Graphics& g, int mode, int largest_x, int largest_y) {
    const int width = mode == 1 ? 320 : mode == 2 ? 640 : 0;
    return g.active() && g.width() == width && largest_x >= 0 && largest_x < width &&
           largest_y >= kFirstPictureRow && largest_y < g.height();
}

struct Extent {
    int lo = 0, hi = 0;  // lo > hi: nothing found
};

// One scan over the lines (rows, or with `columns` columns) first..last,
// each line running from a0 to a1 along the other axis. Returns the
// extent of the lines that hold a non-zero pixel.
std::optional<Extent> scan(platform::Graphics& g, std::span<uint16_t> buffer, bool columns,
                           int first, int last, int a0, int a1) {
    // With `last` above 0 this starts as an empty extent, and the first hit k sets both ends
    // through min and max.
    Extent found{last, 0};
    int from = first, to = last;
    // A coarse pass finds the picture and finer ones settle its edges; while nothing is found,
    // each halved step covers the full range again.
    for (int step = 32; step >= 1; step /= 2) {
        for (int k = from; k <= to; k += step) {
            // A line inside the extent cannot widen it.
            if (k >= found.lo && k <= found.hi) continue;
            const int x1 = columns ? k : a0, y1 = columns ? a0 : k;
            const int x2 = columns ? k : a1, y2 = columns ? a1 : k;
            // The pixels are read before the marker line covers them, so the marker is not taken
            // for picture and the put below can restore them.
            if (g.get(x1, y1, x2, y2, buffer) != GfxError::ok) return {};
            g.line(x1, y1, x2, y2, kStandardColour);  // shows the user where the scan is
            const size_t used = g.block_words(x2 - x1 + 1, y2 - y1 + 1);
            // Skips the two header words, which are never zero, and stops at this block's end,
            // since the shared buffer may hold words of an earlier, longer block.
            if (std::any_of(buffer.begin() + 2, buffer.begin() + std::ptrdiff_t(used),
                            [](uint16_t w) { return w != 0; })) {
                found.lo = std::min(found.lo, k);
                found.hi = std::max(found.hi, k);
            }
            g.put(x1, y1, buffer, platform::PutAction::pset);
        }
        if (found.hi >= found.lo) {
            // With first 0, last 319 and hits at 64 and 96 in the step 32 pass, the step 16 pass
            // runs from 0 to 160.
            from = std::max(first, found.lo - 2 * step);
            to = std::min(last, found.hi + 2 * step);
        }
    }
    return found;
}

}  // namespace

size_t ScanBufferWords(int mode) {
    switch (mode) {
    case 1:
    case 2: return 94;
    case 7:
    case 8: return 368;
    case 9: return 668;
    case 10: return 335;
    case 11: return 234;
    case 12: return 928;
    case 13: return 162;
    default: return 0;
    }
}

size_t ObjectWords(int w, int h, int bits_per_pixel) {
    return std::max<size_t>(4, platform::Graphics::block_words(w, h, bits_per_pixel));
}

std::optional<PictureRect> FindPicture(platform::Graphics& g, int mode, int largest_x,
                                       int largest_y) {
    if (!screen_fits(g, mode, largest_x, largest_y)) return {};
    std::vector<uint16_t> buffer(ScanBufferWords(mode));
    const auto rows = scan(g, buffer, false, kFirstPictureRow, largest_y, 0, largest_x);
    if (!rows || rows->hi < rows->lo) return {};
    // Columns are read only across the rows just found.
    const auto cols = scan(g, buffer, true, 0, largest_x, rows->lo, rows->hi);
    if (!cols || cols->hi < cols->lo) return {};
    return PictureRect{cols->lo, rows->lo, cols->hi, rows->hi};
}

SaveResult SaveObject(platform::Graphics& g, platform::Dos& dos, int mode, int largest_x,
                      int largest_y, std::string_view file_name, std::string_view text) {
    SaveResult out;
    // Checked here as well because FindPicture returns nothing both for an unfit screen and for a
    // blank one.
    if (!screen_fits(g, mode, largest_x, largest_y)) {
        out.status = SaveStatus::bad_screen;
        return out;
    }
    const std::optional<PictureRect> found = FindPicture(g, mode, largest_x, largest_y);
    out.status = found ? SaveStatus::saved : SaveStatus::saved_blank;
    // A blank screen still yields a one-pixel image, so the file has a block to hold.
    out.rect = found.value_or(PictureRect{0, kFirstPictureRow, 0, kFirstPictureRow});
    const PictureRect& r = out.rect;
    // One pixel outside the picture, so the get below does not read the outline into the block.
    const PictureRect outline{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
    if (found) g.box(outline.left, outline.top, outline.right, outline.bottom, kStandardColour);

    std::vector<uint16_t> block(ObjectWords(r.width(), r.height(), g.bits_per_pixel()));
    g.get(r.left, r.top, r.right, r.bottom, std::span<uint16_t>(block));
    // Extents are the size plus one: left 10 and right 19 are 10 pixels, stored as 11.
    out.header = {int(block.size()), 0, 0, r.right - r.left + 2, r.bottom - r.top + 2};
    out.file_name = std::string(file_name.substr(0, file_name.find('.'))) + ".DRA";
    const std::string content =
        FormatObjectFile(ObjectBaseName(file_name), text, out.header, block);
    if (int e = dos.write_file(
            out.file_name,
            std::span(reinterpret_cast<const uint8_t*>(content.data()), content.size()))) {
        // No early return, so the outline is still erased below.
        out.status = SaveStatus::disk_error;
        out.dos = e;
    }

    if (found) g.box(outline.left, outline.top, outline.right, outline.bottom, 0);
    return out;
}

}  // namespace lanterna::drawing
