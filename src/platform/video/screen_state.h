// What a front end needs to know of the screen besides its picture.
#pragma once

#include <array>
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

// Whether a front end's picture must be drawn again: the video memory or
// its mode changed since the last picture, or, while something blinks, the
// blink phase did.
class ScreenWatch {
public:
    // True (and the screen as it is now kept) when the picture for `blink`
    // differs from the last one drawn.
    bool changed(const Machine& m, bool blink);
    // The next call says changed whatever the screen holds.
    void forget() { have_picture_ = false; }
    bool blinks() const { return blinks_; }

private:
    std::array<uint8_t, 16384> seen_cga_{};
    std::array<uint8_t, 4096> seen_mono_{};
    uint64_t seen_generation_ = 0;
    bool seen_blink_ = false;
    bool blinks_ = false;  // a blinking cell or the cursor is shown
    bool have_picture_ = false;
};

}  // namespace platform
