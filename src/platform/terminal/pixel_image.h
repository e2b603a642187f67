// The 640 x 200 picture as real pixels for terminals that speak sixel or
// kitty graphics, made by libchafa to fill a given number of cells.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform::term {

enum class PixelProtocol { sixel, kitty };

// Appends to `out` the image of `picture` (640 x 200, 0xRRGGBB) covering
// `cols` x `rows` cells of `cell_w` x `cell_h` pixels, to be written with
// the cursor at the area's top-left cell.
void pixel_image(std::span<const uint32_t> picture, PixelProtocol protocol, int cols, int rows, int cell_w,
                 int cell_h, std::string& out);

}  // namespace platform::term
