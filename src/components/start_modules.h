// The two small modules LANTERNA calls at start-up (and the intermission
// picker calls again): the BIOS cursor type and the start-up adapter's
// screen segment with its cursor lines.
#pragma once

namespace components {

// The BIOS cursor type: start line (low 5 bits), stop line, visible.
void CURSOR(int& start, int& stop, int& visible);
// The screen segment and the block and lower-half cursor lines of the
// start-up adapter.
void TBINIT(int& segment, int& blockStart, int& blockStop, int& halfStart, int& halfStop);

}  // namespace components
