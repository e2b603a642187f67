#include "setup/view_slide.h"

#include "app/menu.h"
#include "app/startup_facts.h"
#include "components/basic.h"
#include "components/disk.h"
#include "platform/basic/basic_text.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "setup/setup_menu.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"
#include "show_files/slide_picture.h"

namespace lanterna {

int SlideColourOf(int s) {
    const auto& colours = current_show().SlideColours;
    // Slides count from 1, so entry 0 is refused like a number past the end.
    return s >= 1 && s < int(colours.size()) ? colours[size_t(s)] : kDefaultColour;
}

int ViewSlide(const std::string& fileName, const int& s, const int& wait) {
    StartupFacts& start = startup();
    platform::Machine& m = platform::pc();
    m.set_mode(platform::VideoMode::cga640);
    // Colours that cannot be read show the slide in colour 7; so does a
    // Hercules card, which has no colours, as in the show.
    (void)LoadSlideColours();
    const int colour = start.HerculesMode == TRUE ? kDefaultColour : SlideColourOf(s);
    m.set_colour_select(uint8_t(colour & 0xFF));
    LoadSlidePicture(fileName);  // a file that cannot be opened leaves the screen black
    platform::Graphics g(m);
    for (int row = 1; row <= 3; ++row) g.text(row, 1, std::string(17, ' '));
    g.box(0, 2, 135, 23);
    g.box(4, 4, 129, 21);
    g.text(2, 4, "Slide #" + platform::basic::str(s));
    if (wait == FALSE) return FALSE;
    NextMenuKey();
    m.set_mode(m.text_mode());
    return TRUE;
}

}  // namespace lanterna
