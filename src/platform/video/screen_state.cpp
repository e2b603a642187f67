/*
 * Tells a front end when to redraw and which colour surrounds the picture. ScreenWatch::changed()
 * compares the video memory and generation with its own copies, and refreshes these, with the
 * answer of screen_blinks(), only when they differ or no picture is held.
 */
#include "platform/video/screen_state.h"

#include <cstring>

#include "platform/machine/machine.h"
#include "platform/video/render.h"

namespace platform {

bool screen_blinks(const Machine& m) {
    int cells = 0;
    const uint8_t* mem = nullptr;
    switch (m.mode()) {
    case VideoMode::text80:
        cells = 2000;
        mem = m.cga_memory().data();
        break;
    case VideoMode::text40:
        cells = 1000;
        mem = m.cga_memory().data();
        break;
    case VideoMode::mono80:
        cells = 2000;
        mem = m.mono_memory().data();
        break;
    default: return false;
    }
    if (m.cursor().visible) return true;
    // The attribute is the second byte of each cell, and its bit 7 marks blinking.
    for (int i = 0; i < cells; ++i)
        if (mem[2 * i + 1] & 0x80) return true;
    return false;
}

uint32_t border_colour(const Machine& m) {
    if (m.adapter() != Adapter::cga) return 0;
    switch (m.mode()) {
    case VideoMode::text40:
    case VideoMode::text80:
    case VideoMode::cga320: return kCgaPalette[m.border()];
    default: return 0;
    }
}

bool ScreenWatch::changed(const Machine& m, bool blink) {
    const bool screen_changed =
        !have_picture_ || m.video_generation() != seen_generation_ ||
        std::memcmp(seen_cga_.data(), m.cga_memory().data(), seen_cga_.size()) != 0 ||
        std::memcmp(seen_mono_.data(), m.mono_memory().data(), seen_mono_.size()) != 0;
    // A phase change on a screen without blinking returns here, before `seen_blink_` is updated,
    // so that field keeps the phase of the last reported picture.
    if (!screen_changed && !(blinks_ && blink != seen_blink_)) return false;
    if (screen_changed) {
        seen_cga_ = m.cga_memory();
        seen_mono_ = m.mono_memory();
        seen_generation_ = m.video_generation();
        blinks_ = screen_blinks(m);
    }
    seen_blink_ = blink;
    have_picture_ = true;
    return true;
}

}  // namespace platform
