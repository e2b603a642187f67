/*
 * Switches the keyboard's lock and insert states by changing single bits of the BIOS keyboard
 * status byte, without any key press.
 */
#include "components/services.h"
#include "platform/machine/machine.h"

namespace components {

namespace {

// Reads the byte first so the other states survive: with 20h stored, setting bit 40h gives 60h,
// and clearing it gives 20h again.
void set_bit(uint8_t bit, bool on) {
    platform::Machine& m = platform::pc();
    uint8_t s = m.peek(0x40, platform::bios::kb_status1);
    m.poke(0x40, platform::bios::kb_status1, on ? uint8_t(s | bit) : uint8_t(s & ~bit));
}

}  // namespace

void CAPSON() { set_bit(platform::kb1::caps, true); }
void CAPSOFF() { set_bit(platform::kb1::caps, false); }
void INSON() { set_bit(platform::kb1::insert, true); }
void INSOFF() { set_bit(platform::kb1::insert, false); }
void NUMON() { set_bit(platform::kb1::num, true); }
void NUMOFF() { set_bit(platform::kb1::num, false); }
void SCRLON() { set_bit(platform::kb1::scroll, true); }
void SCRLOFF() { set_bit(platform::kb1::scroll, false); }

}  // namespace components
