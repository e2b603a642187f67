// Slide reorganisation as the setup menu calls it.
#pragma once

namespace lanterna {

// Makes the current tray's slide numbering contiguous and draws the tray bar;
// trayBarLength is the bar's length in columns, kept between calls.
void RenumberSlides(int& trayBarLength);
// The reorganise menu; MenuReturn comes back TRUE after an action, so that
// the caller renumbers and enters the menu again.
void ReorganizeMenu(int& trayBarLength, int& MenuReturn);

}  // namespace lanterna
