/*
 * Reports the keyboard's toggle and shift keys as 0 or 1, from the BIOS status bytes. Both calls
 * share split_bits and differ only in the byte behind the first four values.
 */
#include "components/toolkit.h"
#include "platform/machine/machine.h"

namespace components {

namespace {

// The upper four bits of high and the lower four of low are used: 42h for both gives caps 1 and
// leftShift 1.
void split_bits(uint8_t high, uint8_t low, int& insert, int& caps, int& num, int& scroll, int& alt,
                int& ctrl, int& leftShift, int& rightShift) {
    insert = (high >> 7) & 1;
    caps = (high >> 6) & 1;
    num = (high >> 5) & 1;
    scroll = (high >> 4) & 1;
    alt = (low >> 3) & 1;
    ctrl = (low >> 2) & 1;
    leftShift = (low >> 1) & 1;
    rightShift = low & 1;
}

}  // namespace

void KEYSTATE(int& insert, int& caps, int& num, int& scroll, int& alt, int& ctrl, int& leftShift,
              int& rightShift) {
    uint8_t s1 = platform::pc().read_kb_status1();
    split_bits(s1, s1, insert, caps, num, scroll, alt, ctrl, leftShift, rightShift);
}

void KEYHELD(int& insert, int& caps, int& num, int& scroll, int& alt, int& ctrl, int& leftShift,
             int& rightShift) {
    platform::Machine& m = platform::pc();
    // The second status byte tells whether the lock keys are physically down, not whether they are
    // switched on.
    uint8_t s2 = m.read_kb_status2();
    uint8_t s1 = m.read_kb_status1();
    split_bits(s2, s1, insert, caps, num, scroll, alt, ctrl, leftShift, rightShift);
}

}  // namespace components
