// The contact sheet of a tray: every slide small, with its label.
#include <algorithm>

#include "platform/video/font.h"
#include "tools/snap.h"

namespace lanterna::tools {

namespace {

// Builds a contact sheet in one pixel buffer filled with the background colour. ContactSheet works
// out the sheet's size from the number of slides, then draws the heading and, slide by slide, a
// framed thumbnail and its label. Text draws straight into the same buffer and does nothing
// without a loaded font, so the layout stays the same either way.
constexpr uint32_t kBackground = 0x202020, kFrame = 0x707070, kText = 0xD0D0D0;
constexpr int kMargin = 16, kGap = 16, kCell = 8, kLabelGap = 6;
constexpr int kHeadingHeight = kCell + kMargin;
// Thumbnail, two frame lines, label and gap: 120 + 2 + 6 + 8 + 16 = 152 pixels.
constexpr int kRowHeight = kThumbHeight + 2 + kLabelGap + kCell + kGap;

// Sets only the glyphs' lit pixels and clips at the picture's edges, so a long label is cut there.
// It may still run into the next column.
void Text(Picture& p, const platform::Font& font, int x, int y, const std::string& text) {
    if (!font.loaded()) return;
    for (size_t i = 0; i < text.size(); ++i)
        for (int r = 0; r < kCell; ++r)
            for (int c = 0; c < kCell; ++c) {
                const int px = x + int(i) * kCell + c, py = y + r;
                if (px < 0 || py < 0 || px >= p.width || py >= p.height) continue;
                if (font.row(uint8_t(text[i]), r) & (0x80 >> c))
                    p.pixels[size_t(py) * size_t(p.width) + size_t(px)] = kText;
            }
}

}  // namespace

Picture ContactSheet(const std::string& heading, const std::vector<SheetSlide>& slides,
                     const platform::Font& font) {
    const int columns = std::max(1, std::min(kSheetColumns, int(slides.size())));
    // Rounds up, so five slides take (5 + 3) / 4 = 2 rows. An empty tray still gets one.
    const int rows = std::max(1, (int(slides.size()) + kSheetColumns - 1) / kSheetColumns);
    Picture sheet;
    sheet.width = 2 * kMargin + columns * (kThumbWidth + 2) + (columns - 1) * kGap;
    // The last row's gap is taken off again: two rows give 16 + 24 + 304 - 16 + 16 = 344.
    sheet.height = kMargin + kHeadingHeight + rows * kRowHeight - kGap + kMargin;
    sheet.pixels.assign(size_t(sheet.width) * size_t(sheet.height), kBackground);
    Text(sheet, font, kMargin, kMargin, heading);
    for (size_t i = 0; i < slides.size(); ++i) {
        const int left = kMargin + int(i % kSheetColumns) * (kThumbWidth + 2 + kGap);
        const int top = kMargin + kHeadingHeight + int(i / kSheetColumns) * kRowHeight;
        const Picture thumb =
            SlideThumbnail(slides[i].slide, slides[i].colour, kThumbWidth, kThumbHeight);
        for (int y = 0; y < kThumbHeight + 2; ++y)
            for (int x = 0; x < kThumbWidth + 2; ++x) {
                // The outermost pixels are the frame. They are tested first, so y - 1 and x - 1
                // below stay inside the thumbnail.
                const bool frame =
                    x == 0 || y == 0 || x == kThumbWidth + 1 || y == kThumbHeight + 1;
                sheet.pixels[size_t(top + y) * size_t(sheet.width) + size_t(left + x)] =
                    frame ? kFrame : thumb.pixels[size_t(y - 1) * kThumbWidth + size_t(x - 1)];
            }
        Text(sheet, font, left + 1, top + kThumbHeight + 2 + kLabelGap, slides[i].label);
    }
    return sheet;
}

}  // namespace lanterna::tools
