// The graphics modes as terminal cells through libchafa: one cell for
// each 8 x 8 block of the 640 x 200 picture (4 x 8 pixels of the 320 x 200
// mode), symbols of the block, border and space sets, no dithering. A
// block that is exactly a glyph of the font (text printed on the graphics
// screen) is shown as that character.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/terminal/cells.h"

namespace platform {
class Font;
class Machine;
}

namespace platform::term {

class GraphicsCells {
public:
    GraphicsCells();
    ~GraphicsCells();
    GraphicsCells(const GraphicsCells&) = delete;
    GraphicsCells& operator=(const GraphicsCells&) = delete;

    // `picture`: the 640 x 200 picture of `m` (render_picture).
    void build(const Machine& m, std::span<const uint32_t> picture, const Font& font, CellFrame& out);

    struct Chafa;

private:
    std::unique_ptr<Chafa> chafa_;
};

// The colour card colour (0-15) nearest to `rgb` (exact for its own).
int cga_of_rgb(uint32_t rgb);

}  // namespace platform::term
