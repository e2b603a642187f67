/*
 * Carries out one key press during a show. The key is taken from the shared show state or polled,
 * and acts on the slide index, the pause flag, the slide number or the quit flag there. Which keys
 * act depends on the mode: moving between slides needs a manual or paused show, while pausing
 * needs a running automatic one.
 */
#include <algorithm>
#include <array>
#include <string>

#include "app/music_settings.h"
#include "app/run_options.h"
#include "components/keys.h"
#include "components/services.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "show/run_show.h"
#include "show/show_parts.h"
#include "show/show_state.h"
#include "show_files/current_show.h"

namespace lanterna {

namespace {

bool IsShowKey(const std::string& key) {
    static const std::array<std::string, 11> kKeys = {
        "P", "N", "B", "A", "G", "I", "S", "#", "3", "Q", components::keys::Esc};
    return std::find(kKeys.begin(), kKeys.end(), key) != kKeys.end();
}

}  // namespace

void HandleShowKey() {
    ShowState& s = show_state();
    const int lastSlide = current_show().LastSlide;
    const bool automatic = run_options().AutoAdvance > 0;
    // Reset before the key is handled, because Intermission may set it to TRUE below.
    s.QuitShow = FALSE;
    // A show key already waiting in ShowKey is used as it stands; anything else is replaced by a
    // poll. If that gives no show key, no branch below acts.
    if (!IsShowKey(s.ShowKey)) s.ShowKey = UpperKey(PollShowKey());
    // "Manual or paused": the keys that move between slides act.
    const bool browsing = !automatic || s.Paused == TRUE;
    const std::string& key = s.ShowKey;
    if (key == "P") {
        if (browsing && s.SlideIndex > 0) {
            --s.SlideIndex;
            ShowSlide();
        }
    } else if (key == "N") {
        // SlideIndex counts from 0 and LastSlide is the highest index, so a LastSlide of 9 means
        // ten slides.
        if (browsing && s.SlideIndex < lastSlide) {
            ++s.SlideIndex;
            ShowSlide();
        }
    } else if (key == "B") {
        Intermission();
    } else if (key == "A") {
        // Only lifts the pause; no slide is drawn here.
        if (automatic) s.Paused = FALSE;
    } else if (key == "G") {
        if (browsing) GoToSlide();
    } else if (key == "I") {
        if (browsing && components::EXIST(IndexFileName()) == TRUE) ShowIndexPages();
    } else if (key == "S") {
        if (automatic && s.Paused == FALSE) {
            // The show steps back to ResumeIndex as it pauses. A second S does nothing, since
            // Paused is then TRUE.
            s.SlideIndex = s.ResumeIndex;
            s.Paused = TRUE;
        }
    } else if (key == "#" || key == "3") {
        ToggleSlideNumber();
    } else if (key == "Q" || key == components::keys::Esc) {
        s.QuitShow = TRUE;
    }
    // Emptied so that the next call polls instead of repeating this key; `key` refers to the same
    // string, so this has to come last.
    s.ShowKey.clear();
}

// Off again, the number's cells are blanked and the four lines of the
// slides' double frame in the bottom-left corner drawn anew.
void ToggleSlideNumber() {
    ShowState& s = show_state();
    platform::Graphics g(platform::pc());
    s.ShowNumber = s.ShowNumber == TRUE ? FALSE : TRUE;
    const std::string number = Decimal(s.SlideNumber);
    if (s.ShowNumber == TRUE) {
        g.text(25, 1, number);
        return;
    }
    // As many blanks as the number has characters. They also wipe the frame lines crossing text
    // row 25, so the lines are drawn after them.
    g.text(25, 1, std::string(number.size(), ' '));
    g.line(5, 197, 50, 197);
    g.line(0, 199, 50, 199);
    g.line(5, 190, 5, 197);
    g.line(0, 190, 0, 199);
}

}  // namespace lanterna
