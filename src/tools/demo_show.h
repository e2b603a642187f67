// lanterna-demo: the demonstration show, drawn on the 640 x 200 screen of
// a machine with platform::Graphics and written with the show's own
// writers: DEMO.000 ... DEMO.005, DEMO.TIT, DEMO.CLR and DEMO.INX; the
// intermission's screen objects drawn and saved as the object editor saves
// them, its music files, and MUSICVAL.CFG when the folder has none. The
// same bytes come out on every run.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/slide_image.h"

namespace lanterna::tools {

constexpr const char* kDemoShowName = "DEMO";
constexpr const char* kDemoTitle = "LANTERNA MAGICA demonstration";
constexpr const char* kDemoProducer = "the LANTERNA MAGICA project";
constexpr const char* kDemoDate = "20 December 2026";

// The intermission: three screen objects (drawn from the texts in
// assets/demo) and six music files, in tray order. The second object's
// file begins with "' candybox", so the show labels it. The objects'
// names sort in tray order, so that tagging all three in the tag box
// (which keeps its list order) gives the same intermission.
inline constexpr const char* kDemoObjects[] = {"BIGCONE", "CANDYBOX", "SODA"};
inline constexpr const char* kDemoMusic[] = {"ODETOJOY", "FRERE",  "AMAZING",
                                             "TWINKLE",  "SAINTS", "SUSANNA"};

// One slide of the demo: what the index page calls it, its colour, and
// how it is drawn.
struct DemoSlide {
    std::string caption;
    int colour = 7;
};
// The slides in order (file 000 first).
const std::vector<DemoSlide>& DemoSlides();
// Draws every slide on the current machine (which is left in the
// 640 x 200 mode) and gives their screen memory, in order. False when
// the 8 x 8 font could not be loaded, with `error` saying why.
bool DrawDemoSlides(std::vector<SlideBytes>& slides, std::string& error);
// The index pages, each 23 lines of 78 characters run together.
std::vector<std::string> DemoIndexPages();

// Writes the show into `folder` (which must exist) on the current
// machine's disk. Returns an exit code (kExitOk, kExitFile) and reports
// what went wrong in `error`.
int MakeDemoShow(const std::string& folder, std::string& error);
// Runs lanterna-demo with `args` (without the program name).
int DemoMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lanterna::tools
