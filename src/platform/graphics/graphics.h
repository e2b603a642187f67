// Drawing on the emulated colour card's two graphics modes: 320 x 200 in
// four colours (2 bits a pixel, leftmost pixel in the highest bits) and
// 640 x 200 in two (1 bit a pixel, MSB leftmost). Both keep even scan
// lines at offset 0 and odd ones at 8192 of video memory, 80 bytes a line.
//
// The operations are the classic ones of a PC's graphics statements: a
// current point, points, lines, boxes, circles/ellipses/arcs with an
// aspect ratio, flood fill up to a border colour, capture and put of
// image blocks, and text in 8 x 8 cells. Points off the screen are
// clipped. A step that cannot be done returns an error code; nothing
// throws.
//
// Colours: -1 stands for the mode's foreground (3 on 320 x 200, 1 on
// 640 x 200); 0-255 are taken modulo the mode's number of colours; other
// values are an illegal function call.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

class Machine;
class Font;
enum class VideoMode : uint8_t;

// The result of a drawing step, numbered as the old interpreter numbers
// its run-time errors.
enum class GfxError : int {
    ok = 0,
    illegal_function_call = 5,  // bad argument, off-screen rectangle, not a graphics mode
    overflow = 6,               // a coordinate or radius beyond -32768..32767
};

// How put combines an image with the screen under it.
enum class PutAction { pset, preset, xor_, or_, and_ };

struct GfxPoint {
    int x = 0;
    int y = 0;
    bool operator==(const GfxPoint&) const = default;
};

class Graphics {
public:
    // Draws into `m` with `font` for text (the system font by default).
    // Both must outlive the Graphics.
    explicit Graphics(Machine& m);
    Graphics(Machine& m, const Font& font);
    Graphics(Machine& m, const Font&& font) = delete;

    // ---- screen ------------------------------------------------------
    // True while the machine is in one of the two graphics modes.
    bool active() const;
    int width() const;  // 320 or 640 (0 in a text mode)
    int height() const { return 200; }
    int bits_per_pixel() const;  // 2 or 1 (0 in a text mode)
    // Sets the mode (clearing video memory) and puts the current point at
    // the centre of the screen. Only cga320 and cga640 are accepted.
    GfxError screen(VideoMode mode);
    // 320 x 200: background colour 0-15 and palette 0 or 1 (bit 0 used);
    // 640 x 200: the foreground colour 0-15 (palette ignored).
    GfxError colour(int background, int palette = 0);
    // The default aspect of the mode: 5/6 on 320 x 200, 5/12 on 640 x 200.
    double default_aspect() const;

    // ---- current point -----------------------------------------------
    GfxPoint current() const { return current_; }
    // Moves the current point without drawing (any coordinates in range).
    GfxError move_to(int x, int y);

    // ---- points ------------------------------------------------------
    // Sets one pixel; off the screen nothing is written. The current point
    // becomes (x, y).
    GfxError pset(int x, int y, int colour = -1);
    // The colour at (x, y), or -1 off the screen or in a text mode.
    int point(int x, int y) const;

    // ---- lines and boxes -----------------------------------------------
    // A line from (x1, y1) to (x2, y2), both end points drawn, with the
    // card's pixels (walked from the upper end down, ties staying on the
    // first row or column); the current point becomes (x2, y2).
    GfxError line(int x1, int y1, int x2, int y2, int colour = -1);
    // A line from the current point.
    GfxError line_to(int x, int y, int colour = -1);
    // The outline (or, with `filled`, the whole) of the rectangle with
    // these opposite corners; the current point becomes (x2, y2).
    GfxError box(int x1, int y1, int x2, int y2, int colour = -1, bool filled = false);

    // ---- circles, ellipses and arcs ------------------------------------
    // Centre (x, y), radius r >= 0: the x radius when the aspect is below
    // 1, the y radius otherwise; aspect = y radius / x radius (the mode's
    // default when not given, must be > 0). `start` and `end` are angles
    // in radians, -2pi..2pi, counter-clockwise from +x; the arc runs from
    // start to end counter-clockwise; a negative angle also draws a line
    // from the centre to that end. Without angles the whole ellipse is
    // drawn; with one only, the arc runs from 0 or up to 2pi. The pixels are
    // the card's: a midpoint circle at aspect exactly 1, a midpoint ellipse
    // otherwise, the shorter radius rounded half to even. The current point
    // becomes the centre.
    GfxError circle(int x, int y, int r, int colour = -1, std::optional<double> start = {},
                    std::optional<double> end = {}, std::optional<double> aspect = {});

    // ---- flood fill --------------------------------------------------
    // Fills the region around (x, y), four-connected, up to pixels of the
    // `border` colour (-1: the paint colour), with `colour`. A start point
    // off the screen is an illegal function call; one on the border paints
    // nothing. The current point becomes (x, y).
    GfxError paint(int x, int y, int colour = -1, int border = -1);

    // ---- image blocks ------------------------------------------------
    // Words of an image block for a w x h pixel rectangle in this mode:
    // two header words, then h rows of (w * bits + 7) / 8 bytes.
    size_t block_words(int w, int h) const;
    static size_t block_words(int w, int h, int bits_per_pixel);
    // Captures the rectangle with opposite corners (x1, y1), (x2, y2),
    // which must lie on the screen, into `block`: word 0 the width in bits,
    // word 1 the height, then the rows packed, taken as little-endian words
    // (an odd last byte paired with zero). The span form fails when the
    // block has too few words and leaves the words after the image as
    // they were; the vector form sizes the block.
    GfxError get(int x1, int y1, int x2, int y2, std::span<uint16_t> block) const;
    GfxError get(int x1, int y1, int x2, int y2, std::vector<uint16_t>& block) const;
    // Puts an image block with its top-left corner at (x, y). The image
    // must lie wholly on the screen and the block must hold all its rows.
    GfxError put(int x, int y, std::span<const uint16_t> block, PutAction action = PutAction::xor_);

    // ---- text --------------------------------------------------------
    // Writes code page 437 text in 8 x 8 cells at text row 1-25 and column
    // 1-40 (320 x 200) or 1-80 (640 x 200): glyph pixels in `colour`, the
    // rest of each cell colour 0. Characters past the last column are
    // dropped. The current point does not move.
    GfxError text(int row, int column, std::string_view s, int colour = -1);
    int text_columns() const { return width() / 8; }

private:
    // Pixel access for on-screen coordinates.
    int raw_get(int x, int y) const;
    void raw_set(int x, int y, int c);
    bool on_screen(int x, int y) const { return x >= 0 && y >= 0 && x < width() && y < height(); }
    // Coordinates and radii are 16-bit signed values.
    static bool coord_ok(int v) { return v >= -32768 && v <= 32767; }
    // Resolves a colour argument to a pixel value; false when illegal.
    bool resolve(int colour, int& pixel) const;
    void plot(int x, int y, int c) {
        if (on_screen(x, y)) raw_set(x, y, c);
    }
    void draw_line(int x1, int y1, int x2, int y2, int c);

    Machine& m_;
    const Font& font_;
    GfxPoint current_{};
};

}  // namespace platform
