// PICKBOX: a list of short texts in as many columns as fit inside a
// rectangle, with a highlight bar moved by the cursor keys until Enter or
// a hot key ends the choice.
//
// Every argument by reference, in this order:
//   saveSegment   0: leave the list on the screen; otherwise the screen
//                 under the rectangle (page 0) is saved there row after row
//                 and put back on leaving. -1 stands for the program buffer
//                 `saveArea`, as with MEMCOPY; any other value is a segment
//                 of the machine's memory.
//   screenSegment the text screen's segment, for saving and restoring
//   page          the page drawn on
//   top, left, bottom, right  the rectangle
//   selection     in/out: the selected item (1 = first)
//   itemAttr      attribute of the texts and the interior
//   frameStyle    DRAWBOX style of the frame; 0: keep the caller's frame on
//                 the rectangle's edge and blank the ring inside it
//   frameAttr, hotAttr, barAttr  attributes of frame, hot characters, bar
//   scan (out)    scan code of the last extended key, else 0
//   key (out)     character code of the last ordinary key (letters upper
//                 case), else 0; 13 when Enter ended the choice
//   hotKeys       in/out: character i chooses item i at once; its letters
//                 are turned to upper case in place
//   countList     element 0: the number of items n; element i: position of
//                 item i's hot character in its text, 0 for none
//   items         elements 1..n: the texts
//   spare         read but without effect
//
// The first item shown is kept from one call to the next. An empty list
// or a rectangle with no room for a row of items returns at once with
// scan and key 0, drawing nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace components {

void PICKBOX(const int& saveSegment, const int& screenSegment, const int& page, const int& top,
             const int& left, const int& bottom, const int& right, int& selection,
             const int& itemAttr, const int& frameStyle, const int& frameAttr, const int& hotAttr,
             const int& barAttr, int& scan, int& key, std::string& hotKeys,
             const std::vector<int>& countList, const std::vector<std::string>& items,
             const std::vector<int>& spare, std::span<uint8_t> saveArea = {});

namespace pickbox {

// The list's layout inside a rectangle.
struct Layout {
    int n = 0;       // items
    int maxlen = 0;  // the longest text
    int W = 0, R = 0;
    int g = 1;  // gap between columns
    int C = 1;  // columns
    int P = 0;  // items on one screen
    int colpos(int c) const { return first_column + (c - 1) * (maxlen + g); }
    int first_column = 0;
};
Layout layout(int n, int maxlen, int top, int left, int bottom, int right);

// The module's memory: the number of the first item shown (0 before the
// first call).
int& first_shown();

// Pieces the pick box shares with the tag box.

// The frame: a DRAWBOX frame of the given style, or with style 0 a blank
// ring inside the caller's own frame on the rectangle's edge.
void frame(int itemAttr, int frameStyle, int frameAttr, int page, int top, int left, int bottom,
           int right);
// Moves the first item shown F by whole columns until the selection shows;
// F below 1 afterwards becomes 1.
void scroll(int& F, int selection, const Layout& l);
// Polls until a key arrives and returns its text, a letter upper-cased;
// key gets an ordinary key's code, scan an extended key's, the other 0.
std::string read_key(int& scan, int& key);
// The selection after a cursor key (by scan code), before clamping.
int moved(int scan, int selection, const Layout& l);

}  // namespace pickbox

}  // namespace components
