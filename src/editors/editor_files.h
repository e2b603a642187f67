// Helpers of the editor's file work.
#pragma once

#include <string>

namespace lanterna::editor {

// The system's error number of a DiskResult (a device error counts as the
// disk failing).
int SystemError(int diskResult);

}  // namespace lanterna::editor
