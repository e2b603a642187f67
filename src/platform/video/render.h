// The picture of the emulated screen as the colour card (or the
// monochrome card) shows it: 640 x 200 pixels in every mode, text drawn
// with the 8 x 8 font.
//
// Text modes read page 0: 80 (or 40, drawn double width) x 25 cells of
// character and attribute, bit 7 of the attribute blinking, the
// background limited to colours 0-7; the cursor fills its scan lines of
// the 8-line cell in the cell's foreground colour. The monochrome card is
// drawn in three shades (black, normal AAAAAAh, intense FFFFFFh): 00h and
// 08h invisible, 70h reverse video, foreground 1 underlined on the cell's
// last line, bit 3 intensity; its 14-line cursor is squeezed into 8 lines.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace platform {

class Machine;
class Font;

constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 200;

// The 16 colours of the colour card as 0xRRGGBB.
extern const std::array<uint32_t, 16> kCgaPalette;
// Black, normal and intense of the monochrome card as 0xRRGGBB.
extern const std::array<uint32_t, 3> kMonoShades;

// The colour numbers (0-15) of the four pixel values of the 320 x 200
// mode for a colour-select value: background bits 0-3, palette bit 5
// (green/red/brown or cyan/magenta/white), intensity bit 4.
std::array<uint8_t, 4> cga320_colours(uint8_t colour_select);

// Draws the screen into `out` (640 x 200, row by row, 0xRRGGBB).
// `blink_on` is the phase of the blink: the cursor and the characters of
// blinking cells show while it is true.
void render_picture(const Machine& m, const Font& font, std::span<uint32_t> out, bool blink_on);

}  // namespace platform
