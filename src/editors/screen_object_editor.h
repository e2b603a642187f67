// The screen object editor: small pictures written in the drawing command
// language, drawn in the 320 x 200 mode and saved as ".DRA" files.
#pragma once

#include <cstdint>

namespace lanterna {

// Runs the editor on the text screen at segment ScreenSeg: a file picked
// or named anew, the colours chosen, then the text edited, drawn and saved
// until the user quits. Returns in the 80 x 25 text mode with Caps Lock
// off.
void ObjectEditor(uint16_t& ScreenSeg);

// Waits for a key (polling) and gives its code: the character code of an
// ordinary key, 256 x the scan code of an extended one. Gives Esc (27)
// when the host asks the program to end.
int GetKeyCode();

}  // namespace lanterna
