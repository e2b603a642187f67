// The graphics screen as real pixels for terminals that speak sixel or
// kitty graphics, sent band by band: after the first picture only the
// rows of terminal cells whose scan lines changed go out again.
//
// Sixel: the picture's own colours (two in the 640 x 200 mode, four in
// the 320 x 200 mode) at its native resolution, each pixel repeated to
// fill the 80 x 25 cell area as far as whole pixels go (640 x 400 in cells
// of 8 x 16 to 15 x 23 pixels), centred; where the area is smaller, scaled
// down keeping every line (a pixel shows ink when any picture pixel under
// it does). An image never reaches the terminal's last row, as terminals
// scroll when the cursor would leave the screen below an image.
//
// Kitty: one image per cell row (8 scan lines of 640 pixels), compressed
// (zlib), which the terminal scales to the row's 80 cells; an image sent
// again with its number replaces the one shown.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Machine;
enum class VideoMode : uint8_t;
}  // namespace platform

namespace platform::term {

enum class PixelProtocol { sixel, kitty };

// Where the picture goes on the terminal.
struct PixelArea {
    int top = 0, left = 0;       // the 80 x 25 cell area's top-left cell (0-based)
    int cell_w = 0, cell_h = 0;  // pixels of a cell, 0 when the terminal does not say
    int screen_rows = 25;        // rows of the terminal
    bool operator==(const PixelArea&) const = default;
};

// The sixel picture's size and place for an area.
struct SixelGeometry {
    int width = 0, height = 0;  // pixels
    int col = 0, row = 0;       // its top-left cell (0-based, on the terminal)
    int cell_h = 0;             // pixels of a cell row
};
SixelGeometry sixel_geometry(const PixelArea& area);

class PixelScreen {
public:
    explicit PixelScreen(PixelProtocol protocol) : protocol_(protocol) {}

    // What the terminal shows is unknown (cleared, resized): the next
    // update sends the whole picture.
    void forget() { valid_ = false; }
    // Appends to `out` what brings the terminal's picture up to `m`'s
    // graphics screen: the bands that changed since the last update, or
    // all of it after forget() or a change of mode, colours or area.
    void update(const Machine& m, const PixelArea& area, std::string& out);
    // Bytes that take the picture away (kitty's images; a sixel picture
    // goes with the cells it covers).
    std::string remove() const;

private:
    void update_sixel(const Machine& m, const PixelArea& area, const std::array<bool, 200>& dirty,
                      std::string& out);
    void update_kitty(const Machine& m, const PixelArea& area, const std::array<bool, 200>& dirty,
                      std::string& out);

    PixelProtocol protocol_;
    bool valid_ = false;
    std::array<uint8_t, 16384> sent_{};
    uint8_t sent_select_ = 0;
    VideoMode sent_mode_{};
    PixelArea sent_area_;
    std::vector<uint8_t> lines_;    // the picture as colour indices, 640 a line
    std::vector<uint8_t> scratch_;  // an image's pixels, or compressed data
};

// Appends a sixel image of `width` x `height` pixels whose pixel (x, y)
// has colour index `pixels[y * width + x]` (0-3) of `palette` (0xRRGGBB).
void append_sixel(const std::vector<uint8_t>& pixels, int width, int height,
                  const std::array<uint32_t, 4>& palette, int colours, std::string& out);

}  // namespace platform::term
