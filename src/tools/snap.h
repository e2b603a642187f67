// lanterna-snap: slides from pictures and pictures from slides.
//
//   lanterna-snap import PICTURE... --tray NAME [--fill] [--threshold [N]] [--dither] [--invert]
//   [--force] lanterna-snap import PICTURE SLIDE.NNN [the same options] lanterna-snap export
//   SLIDE.NNN PICTURE.png [--native] [--colour N] [--force] lanterna-snap export --tray NAME
//   [FOLDER] [--native] [--colour N] [--force] lanterna-snap export --tray NAME --sheet SHEET.png
//   [--colour N] [--force]
//
// import reads PNG and JPEG pictures and makes each a slide (see
// slide_image.h for how); with --tray they become NAME.000, NAME.001, ...
// in the order given. export draws slides as PNG pictures at 4:3 (or
// 640 x 200 with --native) in the slide's colour from the show's colour
// file NAME.CLR when there is one, else in white; with --tray every slide
// of the tray as FOLDER/NAME.NNN.png, or one contact sheet. No file that
// exists is replaced without --force.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tools/slide_image.h"

namespace platform {
class Font;
}

namespace lanterna::tools {

// Exit codes of the tools.
constexpr int kExitOk = 0, kExitUsage = 1, kExitFile = 2, kExitExists = 3;

// The text that explains the command line.
std::string SnapUsage();
// Runs lanterna-snap with `args` (without the program name) on the
// current machine's disk; messages go to `out` and `err`.
int SnapMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Why the last disk request failed with `error`, as a clause: the disk's
// own account where it has one, else the error number's ("file not found").
std::string DosErrorText(int error);

// One slide on a contact sheet.
struct SheetSlide {
    SlideBytes slide{};
    uint32_t colour = 0xFFFFFF;
    std::string label;
};
// Size of a thumbnail on the sheet (4:3) and the most thumbnails a row.
constexpr int kThumbWidth = 160, kThumbHeight = 120, kSheetColumns = 4;
// The contact sheet: a heading, then the slides' thumbnails in rows of
// up to four, each framed and with its label below, on dark grey. Without
// a loaded font the texts are left out.
Picture ContactSheet(const std::string& heading, const std::vector<SheetSlide>& slides,
                     const platform::Font& font);

}  // namespace lanterna::tools
