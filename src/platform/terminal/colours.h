// The colour card's 16 colours on a terminal: exactly (direct colour),
// as the nearest of the 240 fixed colours of a 256-colour terminal (16-255,
// never the user's themed 0-15), or as the nearest ANSI colour.
#pragma once

#include <cstdint>
#include <string>

namespace platform::term {

enum class ColourDepth { ansi8, ansi16, indexed256, direct };

// The colour depth for a terminal with `colors` colours (terminfo) and the
// COLORTERM value `colorterm` ("truecolor" and "24bit" mean direct colour).
ColourDepth colour_depth(int colors, const std::string& colorterm);

// The xterm 256-colour palette entry `index` as 0xRRGGBB (16-255 are fixed;
// 0-15 are given in their usual VGA-like values).
uint32_t xterm_colour(int index);
// The nearest of the fixed colours 16-255 to `rgb`.
int nearest_xterm256(uint32_t rgb);
// The ANSI colour (0-15, curses numbering: 1 red, 4 blue) of colour card
// colour `cga` (0-15: 1 blue, 4 red).
int ansi_of_cga(int cga);

// Appends the SGR parameters (without CSI and 'm') that set the
// foreground (`background` false) or background to colour card colour
// `cga` at `depth`. For ansi8, bright colours are left to the caller
// (bold or blink), and only the low three bits are used here.
void append_colour(std::string& out, int cga, bool background, ColourDepth depth);

}  // namespace platform::term
