// The file picker and its patterned background.
#pragma once

#include <string>

namespace lanterna {

// Kinds of file picker, by what they pick.
constexpr int kPickSlideTray = 1;     // "*.000"
constexpr int kPickMusicFile = 2;     // "*.MUS"
constexpr int kPickScreenObject = 3;  // "*.DRA"

// Lets the user choose one of the files matching `pattern` from a sorted
// list of base names in a full-screen dialog titled after `kind`. result
// receives the chosen base name (no extension, no trailing blanks) and key
// 13; Esc gives "" and key 27, and so does a pattern that matches nothing,
// after the notice "No files are available for selection." for 2 seconds.
// The names go through ListSpace (NameList, ShowList, CountList, MarkList).
void FilePicker(const std::string& pattern, const int& kind, std::string& result, int& key);

// After Esc in the picker: a new name typed over "File name:  ________"
// in the picker's box; "" when left with Esc.
std::string AskForFileName();
// The part of a name before its first "." without trailing blanks.
std::string FileBaseName(std::string name);

// The patterned full-screen background with a framed list area, on page 0.
void DrawPickerBackground();

}  // namespace lanterna
