// lanterna-snap: slides from pictures and pictures from slides.
//
//   lanterna-snap import PICTURE.png SHOW.000 [--threshold N | --dither]
//   lanterna-snap export SHOW.000 PICTURE.png [--colour N]
//
// import scales the picture to 640 x 200 with a box filter, makes one bit
// a pixel by a luminance threshold (N % of white, default 50) or by
// Floyd-Steinberg dithering, and writes the 16,384-byte slide. export
// draws the slide's first 16,384 bytes (a short file reads as zeros) as a
// 640 x 200 PNG: set bits in colour N (0-15, default 15), the rest black.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lanterna::tools {

// Exit codes of the tools.
constexpr int kExitOk = 0, kExitUsage = 1, kExitFile = 2;

// The text that explains the command line.
std::string SnapUsage();
// Runs lanterna-snap with `args` (without the program name) on the
// current machine's disk; messages go to `out` and `err`.
int SnapMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Text for one of the system's error numbers ("file not found", ...).
std::string DosErrorText(int error);

}  // namespace lanterna::tools
