/*
 * Feeds the show's waits with key strings, an empty one meaning no key yet, and switches the
 * display between text and slide modes.
 */
#include <cctype>

#include "app/startup_facts.h"
#include "components/keys.h"
#include "components/services.h"
#include "platform/basic/basic_screen.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "show/show_parts.h"

namespace lanterna {

std::string PollShowKey() {
    if (platform::pc().quit_requested()) return components::keys::Esc;
    std::string key;
    components::KEYPOLL(key);
    return key;
}

std::string WaitShowKey() {
    std::string key;
    while (key.empty()) key = PollShowKey();
    return key;
}

std::string UpperKey(std::string key) {
    // Without the cast, a character above 127 could reach toupper as a negative number, which is
    // undefined.
    if (key.size() == 1) key[0] = char(std::toupper(static_cast<unsigned char>(key[0])));
    return key;
}

bool ColourDisplay() { return startup().ScreenSegment == 0xB800; }

void TextScreen() {
    platform::Machine& m = platform::pc();
    m.set_mode(m.text_mode());
    platform::screen_locate(-1, -1, 0);
}

// ShowSlide writes into video memory without setting a mode, so this must run first after another
// screen.
void SlideScreen() { platform::Graphics(platform::pc()).screen(platform::VideoMode::cga640); }

}  // namespace lanterna
