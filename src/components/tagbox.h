// TAGBOX: the pick box's list in columns with its bar and cursor keys,
// where the Space bar tags and untags the item under the bar. Only a hot
// key ends the call.
//
// Every argument by reference, in PICKBOX's order; two differ in meaning:
//   saveSegment   0: leave the list on the screen; otherwise the whole of
//                 page 0 (4000 bytes from offset 0 of screenSegment) is
//                 saved there and put back on leaving. -1 stands for the
//                 program buffer `saveArea`, as with MEMCOPY.
//   screenSegment the text screen's segment, for saving and restoring
//   page          the page drawn on
//   top, left, bottom, right  the rectangle
//   selection     in: the item under the bar at first; out: the position
//                 of the ending key in the hot-key string
//   itemAttr      attribute of untagged texts and of the interior
//   frameStyle    DRAWBOX style of the frame; 0: keep the caller's frame on
//                 the rectangle's edge and blank the ring inside it
//   frameAttr     attribute of the frame
//   tagAttr       attribute of a tagged item's whole text
//   barAttr       attribute of the bar
//   scan (out)    scan code of the last extended key, else 0 (80 after
//                 Space, which moves on as Down does)
//   key (out)     character code of the last ordinary key (letters upper
//                 case), else 0
//   hotKeys       in/out: the keys that end the call; its letters are
//                 turned to upper case in place
//   tagList       element 0: the number of items n; element i: not 0 when
//                 item i is tagged. Space flips the lowest bit of the
//                 selected item's flag; the flags stay after the call.
//   items         elements 1..n: the texts
//   spare         read but without effect
//
// The first item shown is kept from one call to the next (apart from the
// pick box's). An empty list, a rectangle with no room for one column of
// items, or an empty hot-key string (no way to end the call) returns at
// once with scan and key 0, drawing nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "components/pickbox.h"

namespace components {

void TAGBOX(const int& saveSegment, const int& screenSegment, const int& page, const int& top,
            const int& left, const int& bottom, const int& right, int& selection,
            const int& itemAttr, const int& frameStyle, const int& frameAttr, const int& tagAttr,
            const int& barAttr, int& scan, int& key, std::string& hotKeys,
            std::vector<int>& tagList, const std::vector<std::string>& items,
            const std::vector<int>& spare, std::span<uint8_t> saveArea = {});

namespace tagbox {

// The list's layout: columns one blank apart, as many as fit (C may come
// out below 1 when the rectangle is too narrow).
pickbox::Layout layout(int n, int maxlen, int top, int left, int bottom, int right);

// The module's memory: the number of the first item shown (0 before the
// first call).
int& first_shown();

}  // namespace tagbox

}  // namespace components
