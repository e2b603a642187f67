// The slide show itself.
#pragma once

namespace lanterna {

// Shows the tray ShowName from its title page to its last slide, with the
// index pages and the intermission. Called with the text screen cleared,
// the cursor hidden and the colours light grey on black; returns in the
// 80 x 25 text mode.
void RunShow();

// Stand-in only: the number of times RunShow was called, so that the run
// menu's tests can see the show start. Goes when the show is built.
int RunShowCalls();

}  // namespace lanterna
