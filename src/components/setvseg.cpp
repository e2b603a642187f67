/*
 * Sets the segment and retrace rule the screen operations share; a segment set here stops
 * toolkit_segment from choosing one.
 */
#include "components/toolkit.h"

namespace components {

void SETVSEG(int segment) {
    ToolkitState& t = toolkit();
    uint16_t s = uint16_t(segment);
    // -1 leaves the segment as it was.
    if (s == 0xFFFF) {
        t.RetraceWait = false;
    } else if (s == 0xB800) {
        t.ToolkitSegment = s;
        t.segmentChosen = true;
        t.RetraceWait = true;
    } else {
        t.ToolkitSegment = s;
        t.segmentChosen = true;
        t.RetraceWait = false;
    }
}

}  // namespace components
