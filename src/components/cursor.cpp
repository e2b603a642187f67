#include "components/start_modules.h"
#include "platform/machine/machine.h"

namespace components {

// 0040:0060 holds the stop line, 0040:0061 the start line with bit 5 set
// for a hidden cursor.
void CURSOR(int& start, int& stop, int& visible) {
    platform::Machine& m = platform::pc();
    const uint8_t startByte = m.peek(0x40, platform::bios::cursor_type + 1);
    stop = m.peek(0x40, platform::bios::cursor_type);
    start = startByte & 0x1F;
    visible = (startByte & 0x20) != 0 ? 0 : 1;
}

}  // namespace components
