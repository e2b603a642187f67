// The slide show: the opening, the slides by key or by timer, the index
// pages and the intermission.
#pragma once

#include <array>
#include <string>

#include "drawing/object_file.h"

namespace lanterna {

// Shows the tray ShowName from its opening splash and title page to its
// last slide, with the index pages and the intermission. Called with the
// text screen cleared, the cursor hidden and the colours light grey on
// black; returns in the 80 x 25 text mode in the same colours, the cursor
// hidden.
void RunShow();

// Puts slide SlideIndex on screen in its colour (with the dissolve when
// DissolveOn) and shows its number when ShowNumber.
void ShowSlide();

// Acts on ShowKey, or on one key read now when ShowKey is no show key, and
// leaves ShowKey empty.
void HandleShowKey();

// The timed wait of the automatic mode: until the clock, rounded to a
// whole second, reaches `seconds` from now (across midnight too). With
// checkKeys TRUE a key of S, B, #, 3, Q and Escape ends it at once and
// comes back in `key`; other keys are dropped.
void AdvanceWait(int seconds, int checkKeys, std::string& key);

// A pause of clock ticks: op "*" waits 5 x n ticks, "/" 5 / n ticks, any
// other op 5 ticks.
void PaceDelay(double n, const std::string& op);

// The intermission's animation on the 320 x 200 screen: three objects glide
// while the advertising is typed in; returns with the last picture on
// screen.
void RunIntermission(const std::array<drawing::ObjectImage, 3>& objects,
                     const std::string& objectTag);

}  // namespace lanterna
