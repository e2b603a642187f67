// What a front end needs to know of the screen besides its picture.
#pragma once

#include <cstdint>

namespace platform {

class Machine;

// True when the screen shows something the blink phase changes: the
// cursor, or a cell with the blink bit, in a text mode.
bool screen_blinks(const Machine& m);

// The colour around the picture (0xRRGGBB): the colour select's border
// colour in the colour text modes and the 320 x 200 mode (where it is the
// background); black in the 640 x 200 mode, where those bits are the
// foreground, and on the monochrome card.
uint32_t border_colour(const Machine& m);

}  // namespace platform
