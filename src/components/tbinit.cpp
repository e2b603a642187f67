#include "components/start_modules.h"
#include "platform/machine/machine.h"

namespace components {

// Equipment bits 4-5 both set: the machine started in monochrome mode.
void TBINIT(int& segment, int& blockStart, int& blockStop, int& halfStart, int& halfStop) {
    const uint8_t equipment = platform::pc().peek(0x40, platform::bios::equipment);
    if ((equipment & 0x30) == 0x30) {
        segment = 0xB000;
        blockStart = 0;
        blockStop = 13;
        halfStart = 5;
        halfStop = 13;
    } else {
        segment = 0xB800;
        blockStart = 0;
        blockStop = 7;
        halfStart = 4;
        halfStop = 7;
    }
}

}  // namespace components
