// Drawing the picture straight into a window's own framebuffer (an SDL
// surface), where SDL would otherwise draw in software: there a change of
// a few cells (a blink phase, a moved highlight) costs only those cells,
// where SDL's software renderer scales and copies the whole window on
// every frame. Nearest-neighbour scaling, one mapping for every drawing,
// so a part drawn again meets its surroundings exactly.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/window/window_layout.h"

struct SDL_Surface;

namespace platform {

// The picture line (row or column, of `picture_size`) that each of the
// `size` window lines showing the picture shows.
std::vector<int> picture_lines(int size, int picture_size);

// Draws the whole window: black bars, the border colour, the picture
// (640 x 200, 0xRRGGBB).
void draw_surface(SDL_Surface* s, const WindowLayout& l, std::span<const uint32_t> picture,
                  uint32_t border);
// Draws again the part of the picture inside `area` (picture pixels) and
// returns the window's rectangle that shows it (w = 0 when none does).
Rect draw_surface_part(SDL_Surface* s, const WindowLayout& l, std::span<const uint32_t> picture,
                       const Rect& area);
// The surface's pixels as 0xRRGGBB, row by row.
void read_surface(SDL_Surface* s, std::vector<uint32_t>& out);

// The smallest rectangle holding every pixel where pictures `a` and `b`
// (640 x 200) differ; w = 0 when they are the same.
Rect picture_difference(std::span<const uint32_t> a, std::span<const uint32_t> b);

}  // namespace platform
