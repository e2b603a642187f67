#include "setup/view_slide.h"

#include "components/basic.h"
#include "components/disk.h"
#include "platform/basic/basic_text.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "setup/setup_menu.h"
#include "show_files/show_files.h"
#include "app/menu_items.h"
#include "app/startup_facts.h"
#include "show_files/current_show.h"

namespace lanterna {

namespace {

constexpr int kSlideBytes = 16384;
constexpr uint16_t kGraphicsSegment = 0xB800;

// The slide file's picture straight into video memory; a file that cannot
// be opened leaves the screen black.
void LoadPicture(const std::string& fileName) {
    int handle = 0, result = 0;
    components::FILEOPEN(0, fileName + '\0', 0, 0, handle, result);
    if (result != 0) return;
    int count = kSlideBytes;
    components::BLOCKIO(handle, 0, 0, kGraphicsSegment, 0, count, result);
    components::FILEOPEN(0, "", 0, 0, handle, result);
}

}  // namespace

int SlideColourOf(int s) {
    const auto& colours = current_show().SlideColours;
    return s >= 1 && s < int(colours.size()) ? colours[size_t(s)] : kDefaultColour;
}

int ViewSlide(const std::string& fileName, const int& s, const int& wait) {
    StartupFacts& start = startup();
    platform::Machine& m = platform::pc();
    m.set_mode(platform::VideoMode::cga640);
    LoadSlideColours();
    if (start.HerculesMode != TRUE) m.set_colour_select(uint8_t(SlideColourOf(s) & 0xFF));
    LoadPicture(fileName);
    platform::Graphics g(m);
    for (int row = 1; row <= 3; ++row) g.text(row, 1, std::string(17, ' '));
    g.box(0, 2, 135, 23);
    g.box(4, 4, 129, 21);
    g.text(2, 4, "Slide #" + platform::basic::str(s));
    if (wait == FALSE) return FALSE;
    NextMenuKey();
    m.set_mode(platform::VideoMode::text80);
    return TRUE;
}

}  // namespace lanterna
