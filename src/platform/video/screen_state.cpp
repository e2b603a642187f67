#include "platform/video/screen_state.h"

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

}  // namespace platform
