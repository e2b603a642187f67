// The text-screen statements of the old programs' language on the
// emulated machine: text colours and border, clear screen, cursor
// position and shape, and printing at the cursor.
//
// The colours are the program's own (they hold for every later clear and
// print), as are the cursor's place and shape, which live in the machine.
// Rows run 1-25 and columns 1-80 (1-40 in the 40-column mode); an
// argument of -1 leaves that value as it is.
#pragma once

#include <string>

namespace platform {

// Foreground 0-31 (16 and above blink), background 0-7, border 0-15.
void screen_color(int foreground, int background = -1, int border = -1);
// The attribute byte that printing and clearing use now.
int screen_attribute();
// Clears the screen that is showing to blanks in the current colours (the
// graphics picture to colour 0) and puts the cursor at row 1, column 1.
void screen_cls();
// Moves the cursor and sets its visibility (0 hidden, 1 shown) and its
// start and stop scan lines; a start without a stop sets both lines to it.
void screen_locate(int row, int column, int visible = -1, int start = -1, int stop = -1);
// Writes text (code page 437) at the cursor in the current colours and
// moves the cursor past it, wrapping at the end of a row and scrolling up
// at the end of the screen; with `newline` the cursor then goes to column
// 1 of the next row.
void screen_print(const std::string& text, bool newline = true);

}  // namespace platform
