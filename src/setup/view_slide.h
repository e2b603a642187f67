#pragma once

#include <string>

namespace lanterna {

// Shows user slide s from fileName on the 640 x 200 two-colour screen in its
// colour from ShowName.CLR (the colour-select register is left alone in
// HerculesMode), with a "Slide #" label at the top left. With wait set it
// waits for a key, goes back to 80 x 25 text and returns TRUE; otherwise it
// leaves the slide on the screen and returns FALSE.
int ViewSlide(const std::string& fileName, const int& s, const int& wait);

// Entry s of SlideColours, or 7 for a slide the table does not hold.
int SlideColourOf(int s);

}  // namespace lanterna
