#include "components/editfld_detail.h"
#include "platform/machine.h"

namespace components::editfld {

namespace {

// The two tones' lengths, as the busy loops took on the original machine.
constexpr double kHighSeconds = 0.033;
constexpr double kLowSeconds = 0.047;

void write_divisor(platform::Machine& m, uint16_t d) {
    m.out(0x42, uint8_t(d));
    m.out(0x42, uint8_t(d >> 8));
}

}  // namespace

void beep() {
    platform::Machine& m = platform::pc();
    m.out(0x43, 0xB6);
    write_divisor(m, 1331);  // about 896 Hz
    const uint8_t kept = m.in(0x61);
    m.out(0x61, uint8_t(kept | 3));
    m.advance(kHighSeconds);
    write_divisor(m, 1587);  // about 752 Hz
    m.advance(kLowSeconds);
    m.out(0x61, kept);
}

}  // namespace components::editfld
