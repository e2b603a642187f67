// The picture of the emulated screen as the colour card (or the
// monochrome card) shows it: 640 x 200 pixels in every mode, text drawn
// with the 8 x 8 font.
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

// Draws the screen into `out` (640 x 200, row by row, 0xRRGGBB).
// `blink_on` is the phase of the blink: the cursor and the characters of
// blinking cells show while it is true.
void render_picture(const Machine& m, const Font& font, std::span<uint32_t> out, bool blink_on);

}  // namespace platform
