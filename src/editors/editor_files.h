// Helpers of the editor's file work.
#pragma once

#include <string>

namespace lanterna::editor {

// The system's error number of a DiskResult (a device error counts as the
// disk failing).
int SystemError(int diskResult);

// The save file TEMPTEMP.TMP takes the place of `document`: the old one is
// deleted, the save file renamed. A document that cannot be deleted stays
// as it was (and the save file goes); when the rename fails the edits stay
// in the save file. Gives the system's error number.
int ReplaceWithSaveFile(const std::string& document);

}  // namespace lanterna::editor
