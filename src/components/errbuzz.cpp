#include "components/buzz.h"
#include "components/services.h"
#include "platform/machine/machine.h"

namespace components {

namespace {

void write_divisor(platform::Machine& m, uint16_t d) {
    m.out(0x42, uint8_t(d));
    m.out(0x42, uint8_t(d >> 8));
}

}  // namespace

void two_tone_buzz(double highSeconds, double lowSeconds) {
    platform::Machine& m = platform::pc();
    m.out(0x43, 0xB6);
    write_divisor(m, 1331);
    const uint8_t kept = m.in(0x61);
    m.out(0x61, uint8_t(kept | 3));
    m.advance(highSeconds);
    write_divisor(m, 1587);
    m.advance(lowSeconds);
    m.out(0x61, kept);
}

// The fixed counting loops between the tones: about 40 ms a tone here.
void ERRBUZZ() { two_tone_buzz(0.040, 0.040); }

}  // namespace components
