// EXPLBOX: opens a framed box with an exploding effect. The box grows
// from the middle of its rectangle by one row above and below and a few
// columns each side per step, revealing the text lines inside it and
// playing a rising tone, then gets its title and a drop shadow. Draws on
// page 0 over whatever the screen shows.
//
// Every argument by reference, in this order:
//   top, left, bottom, right  the final box
//   delay         clock ticks to wait after each step
//   style         frame style 1-4 as DRAWBOX, else that character for the frame
//   frameAttr, fillAttr       attributes of the frame and of interior and text
//   shadowChar, shadowAttr    the shadow; their product 0 or below: no shadow
//   title, titleAttr          the title on the top edge; empty or attribute
//                             0 or below: none; left out when it does not fit
//   sound         non-zero: a rising tone, one per step
//   text          element i is the text of screen row i
//   lastTextRow   the highest row with text; 0: no text
//
// A rectangle of fewer than five rows or three columns returns at once,
// drawing nothing. The speaker is switched off at the end of every call.
#pragma once

#include <string>
#include <vector>

namespace components {

void EXPLBOX(const int& top, const int& left, const int& bottom, const int& right,
             const double& delay, const int& style, const int& frameAttr, const int& fillAttr,
             const int& shadowChar, const int& shadowAttr, const std::string& title,
             const int& titleAttr, const int& sound, const std::vector<std::string>& text,
             const int& lastTextRow);

}  // namespace components
