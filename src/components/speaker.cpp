/*
 * Sounds the speaker through timer channel 2 and the two low bits of port 61h.
 */
#include <cmath>

#include "components/services.h"
#include "platform/machine/machine.h"

namespace components {

void SPKFREQ(float frequency) {
    if (frequency == 0.0f) return;
    float d = 1193180.0f / frequency;
    // The timer's input clock divided by the pitch: 1000 Hz gives 1193.
    auto divisor = uint16_t(long(std::lround(d)));
    platform::Machine& m = platform::pc();
    m.out(0x42, uint8_t(divisor));
    m.out(0x42, uint8_t(divisor >> 8));
}

void SPKON() {
    platform::Machine& m = platform::pc();
    // Channel 2, low byte then high byte, square wave.
    m.out(0x43, 0xB6);
    m.out(0x61, uint8_t(m.in(0x61) | 3));
}

void SPKOFF() {
    platform::Machine& m = platform::pc();
    m.out(0x61, uint8_t(m.in(0x61) & ~3));
}

}  // namespace components
