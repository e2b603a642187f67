/*
 * Holds the components' single shared state and settles the screen segment once, when it is first
 * asked for, unless SETVSEG has already set it.
 */
#include "components/toolkit.h"
#include "platform/machine/machine.h"

namespace components {

ToolkitState& toolkit() {
    static ToolkitState state;
    return state;
}

uint16_t toolkit_segment() {
    ToolkitState& t = toolkit();
    if (!t.segmentChosen) {
        // Equipment bits 4-5 both set: the machine starts in monochrome mode.
        uint8_t eq = platform::pc().peek(0x40, platform::bios::equipment);
        if ((eq & 0x30) == 0x30) {
            t.ToolkitSegment = 0xB000;
            t.RetraceWait = false;
        } else {
            // RetraceWait is not touched here, so an earlier SETVSEG(-1) still holds.
            t.ToolkitSegment = 0xB800;
        }
        t.segmentChosen = true;
    }
    return t.ToolkitSegment;
}

}  // namespace components
