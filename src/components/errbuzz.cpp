#include "components/services.h"

#include "platform/machine.h"

namespace components {

namespace {

// The fixed counting loop between the two tones; about 40 ms a tone here.
constexpr double kToneSeconds = 0.040;

void write_divisor(platform::Machine& m, uint16_t d) {
    m.out(0x42, uint8_t(d));
    m.out(0x42, uint8_t(d >> 8));
}

}  // namespace

void ERRBUZZ() {
    platform::Machine& m = platform::pc();
    m.out(0x43, 0xB6);
    write_divisor(m, 1331);  // about 896 Hz
    uint8_t kept = m.in(0x61);
    m.out(0x61, uint8_t(kept | 3));
    m.advance(kToneSeconds);
    write_divisor(m, 1587);  // about 752 Hz
    m.advance(kToneSeconds);
    m.out(0x61, kept);
}

}  // namespace components
