// The screen object editor: small pictures written in the drawing command
// language, drawn in the 320 x 200 mode and saved as ".DRA" files.
#pragma once

#include <cstdint>

namespace lanterna {

// Runs the editor on the text screen at segment ScreenSeg; returns in the
// 80 x 25 text mode.
void ObjectEditor(uint16_t& ScreenSeg);

}  // namespace lanterna
