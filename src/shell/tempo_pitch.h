// The tempo and pitch action's screen.
#pragma once

#include <string>

namespace lanterna {

// The table of typical values with its entry box; the cursor hidden.
void DrawTempoPitchScreen();
// value as decimal text, padded with "_" to width.
std::string Padded(int value, size_t width);
// The entry line " Tempo => T  and  Pitch => P ": tempo and pitch receive the
// two field templates (the values padded with "_", or all "_" while
// MusicPitch is 0).
void ShowTempoPitch(std::string& tempo, std::string& pitch);

}  // namespace lanterna
