// LANTERNA's start: the program entry, the memory reservation, the shared
// lists and menu tables, the checks of the display and of the place the
// program was started from, and the two small start-up modules CURSOR and
// TBINIT (components/start_modules.h).
#pragma once

#include <string>

namespace lanterna {

// Exit codes: the user quit, or a start-up check ended the program.
constexpr int kExitQuit = 0;
constexpr int kExitStartFailed = 1;

// Working memory the program keeps, the margin it wants on top, and what
// it keeps for itself in all.
constexpr long kWorkingHeap = 3L * 65536 + 17544;  // 214,152
constexpr long kHeapMargin = 8000;
constexpr long kKeptMemory = kWorkingHeap + 3 * 320;  // 215,112

// The whole program: start-up, main menu, until Quit or a failed start-up
// check. Returns the exit code.
int Lanterna();

// Asks how much memory is free; too little gives the notice and goOn =
// FALSE, else goOn = TRUE.
void ReserveMemory(int& goOn);
// The four ListSpace lists, indices 0-100.
void CreateListSpace();

// The start-up checks. Gives back the adapter flags; goOn = TRUE when the
// program may go on, FALSE when a check ended it (the screen and cursor
// are then left as the check's notice leaves them).
void CheckEnvironment(int& adapterFlags, int& goOn);
// TRUE when the command line is the word HERC (any case, blanks around).
int HercArgument(const std::string& commandLine);
// The closing text shared by the Hercules and no-graphics notices, the
// wait of 15 seconds or a key, and the clean screen after it.
void ClosingNotice();
// Looks for the program's own file here, then along PATH, and makes its
// directory current; the notice and goOn = FALSE when it is nowhere.
void FindProgramFile(int& goOn);
// The drive number of a directory found along PATH: A = 1 ... Z = 26 for
// a "X:" drive prefix, 0 (keep the current drive) for anything else.
int DriveOfDirectory(const std::string& directory);

// Clears what stopped programs left in the current folder (hidden
// temporary files, an editor's work file and the empty document it made),
// saying so for a user's work, and tells of edits left in TEMPTEMP.TMP.
void ClearLeftovers();

// Puts the cursor's shape and visibility back as SavedCursor holds them.
void RestoreCursor();

}  // namespace lanterna
