// The intermission choice: a tag list of the screen object files (kind 1)
// or the music files (kind 2) of the current directory, and the storing of
// the tagged base names in the tray record's intermission slots.
#pragma once

#include <cstdint>
#include <string>

namespace lanterna {

namespace intermission {
constexpr int kAnimationKind = 1;  // "*.DRA", three slots: IntermissionNames 1-3
constexpr int kMusicKind = 2;      // "*.Mus", six slots: IntermissionNames 4-9
constexpr int kCancelled = 27;     // the count after Esc
constexpr int kMaxNames = 240;     // names listed at most
}  // namespace intermission

// Lists the files of the kind (1 or 2) in a tag box and lets the user tag
// several of them. result: the tagged base names in list order, each cut
// or padded with blanks to 8 characters, joined without separators.
// count: the number of names tagged. Esc gives count 27 and result "";
// a choice of exactly 27 names gives count 27 with its 216-character
// result, so a cancel is count 27 with an empty result. No files: the
// notice for 2 seconds, result "" and count 0. screenSegment is set again
// from the equipment byte. The tag box puts the whole page back.
void IntermissionPicker(std::string& result, const int& kind, int& count, uint16_t& screenSegment);

// Stores a picker's outcome in the kind's slots, in IntermissionNames and
// in TrayRecord: slot k (k = 1 ... count, at most the kind's number of
// slots) gets the next 8 characters of result; later slots keep their
// names. Returns TRUE when slots were filled, so the caller writes the
// record; FALSE, changing nothing, for count 0 or a cancel (count 27 with
// an empty result) or a kind other than 1 and 2.
int StoreIntermissionNames(std::string result, const int& kind, const int& count);

// Action I's work after ReadTrayRecord left channel 1 open: the animation
// list, then the music list, each stored and the record written after a
// choice; channel 1 is closed at the end.
void ChooseIntermissionFiles();

}  // namespace lanterna
