#include <string>

#include "app/two_tone_beep.h"
#include "components/keys.h"
#include "platform/basic/basic_text.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "show/run_show.h"
#include "show/show_parts.h"
#include "show/show_state.h"
#include "show_files/current_show.h"

namespace lanterna {

namespace keys = components::keys;

namespace {

constexpr int kEntryRow = 2, kEntryColumn = 17;
constexpr size_t kEntryLength = 5;

// Keys until Enter or Escape, each printed after the last and appended;
// the fifth character ends the entry at once. Gives the key that ended it.
std::string ReadEntry(platform::Graphics& g, std::string& entry) {
    int column = kEntryColumn;
    for (;;) {
        const std::string key = WaitShowKey();
        if (key == keys::Enter || key == keys::Esc) return key;
        g.text(kEntryRow, column, key);
        column += int(key.size());
        entry += key;
        if (entry.size() >= kEntryLength) return key;
    }
}

}  // namespace

// The prompt and its frame stay on screen until the next slide is shown.
void GoToSlide() {
    ShowState& s = show_state();
    platform::Graphics g(platform::pc());
    for (int row = 1; row <= 3; ++row) g.text(row, 1, std::string(23, ' '));
    g.box(0, 2, 182, 23);
    g.box(4, 4, 178, 21);
    g.text(kEntryRow, 4, "Go To Slide #");
    for (;;) {
        std::string entry;
        const std::string ended = ReadEntry(g, entry);
        if (entry.empty() || ended == keys::Esc) return;
        const int n = platform::basic::cint(platform::basic::val(entry));
        if (n >= 1 && n <= current_show().LastSlide + 1) {
            s.SlideIndex = n - 1;
            ShowSlide();
            return;
        }
        TwoToneBeep();
        g.text(kEntryRow, kEntryColumn, std::string(kEntryLength, ' '));
    }
}

}  // namespace lanterna
