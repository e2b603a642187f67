// The full-screen page editor: index pages (mode 1), music files (mode 2)
// and screen-object text (mode 3).
#pragma once

#include <cstdint>
#include <string>

namespace lanterna {

// Edits in the box from row Top to Bottom and column Left to Right with text
// attribute EditAttr; FileName names the document (its extension is cut
// off in place), ScreenSeg is the text screen's segment, ObjectText the
// text of mode 3 (in and out). Returns when the user leaves with Esc.
void PageEditor(int& Top, int& Bottom, int& Left, int& Right, int& EditAttr, int& EditMode,
                std::string& FileName, uint16_t& ScreenSeg, std::string& ObjectText);

}  // namespace lanterna
