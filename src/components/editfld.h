// EDITFLD: the toolkit's one-line input field, with insert and overtype
// modes, word-wise cursor movement and a fill character for the unused
// cells. It returns when a key ends the input and reports that key.
//
// Every argument by reference, in this order:
//   initial       text placed at the start of the field
//   attribute     attribute of the field's cells when they are redrawn
//   overCursor    cursor shape in overtype mode (start line * 256 + stop line)
//   insertCursor  cursor shape in insert mode
//   fill          character shown in the unused cells
//   row, column   the field's first cell (1-25, 1-80); the field may run on
//                 into the next row
//   page          screen page 0-3
//   extendedEnd   non-zero: every extended key but Insert and Delete ends the input
//   ctrlEnd       non-zero: every key pressed with Ctrl held ends the input
//   controlChars  non-zero: characters below 32 (but Backspace, Enter, Esc) are typed
//   shift (out)   1 per Shift key held, 4 Ctrl, 8 Alt, at the ending key
//   scan (out)    scan code of the ending key
//   character (out) character code of the ending key, 0 for an extended key
//   result (out)  its length (low byte) is the field length; receives the
//                 field: the text, a NUL after its last character (none when
//                 the text fills the field), then the other cells as they stood
//   position (in/out) in: the starting cell (1 = first), 0 = after the leading
//                 blanks and fill characters; out: the cursor position at the
//                 end, or 257 (field length 0), 259 (page above 3), 258
//                 (initial text longer than the field), nothing else then done
//
// The caller draws the field first; the editor redraws it only after a
// change. The cursor is left hidden (shape 1600h).
#pragma once

#include <string>

namespace components {

void EDITFLD(const std::string& initial, const int& attribute, const int& overCursor,
             const int& insertCursor, const int& fill, const int& row, const int& column,
             const int& page, const int& extendedEnd, const int& ctrlEnd, const int& controlChars,
             int& shift, int& scan, int& character, std::string& result, int& position);

}  // namespace components
