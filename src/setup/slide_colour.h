// The slide colour action's work on the graphics screen.
#pragma once

namespace lanterna {

// On the slide of user slide number s, already on the 640 x 200 screen: the
// colour entry (colours tried with Enter, Esc to finish) and the question
// whether to save the colours to ShowName.CLR.
void ChooseSlideColour(int s);

}  // namespace lanterna
