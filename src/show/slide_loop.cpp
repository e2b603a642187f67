#include "app/run_options.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "show/run_show.h"
#include "show/show_parts.h"
#include "show/show_state.h"
#include "show_files/current_show.h"

namespace lanterna {

namespace {

bool Automatic() { return run_options().AutoAdvance > 0; }

bool LastSlideOnScreen() { return show_state().SlideNumber == current_show().LastSlide + 1; }

void Finis() { platform::Graphics(platform::pc()).text(25, 37, " finis "); }

// The keys one at a time until the show ends, or, paused in automatic
// mode, until "A" resumes the advance.
void KeyRepeat() {
    ShowState& s = show_state();
    do {
        HandleShowKey();
        if (LastSlideOnScreen() && s.Paused == FALSE) Finis();
    } while (s.QuitShow == FALSE && !(Automatic() && s.Paused == FALSE));
}

// B or # (3) read during a slide's wait: the slide is shown again with a
// full wait, unless the key paused or ended the show.
bool ShowsTheSlideAgain(const std::string& key) { return key == "B" || key == "#" || key == "3"; }

// The slides from ResumeIndex on, each shown for AutoAdvance seconds.
void AdvanceLoop() {
    ShowState& s = show_state();
    const int seconds = run_options().AutoAdvance;
    for (s.SlideIndex = s.ResumeIndex; s.SlideIndex <= current_show().LastSlide; ++s.SlideIndex) {
        const std::string key = UpperKey(PollShowKey());
        if (!key.empty()) {
            s.ShowKey = key;
            HandleShowKey();
        }
        if (s.Paused == TRUE || s.QuitShow == TRUE) break;
        ShowSlide();
        AdvanceWait(seconds, TRUE, s.ShowKey);
        s.ResumeIndex = s.SlideIndex;
        if (!s.ShowKey.empty()) {
            const bool again = ShowsTheSlideAgain(s.ShowKey);
            HandleShowKey();
            if (again && s.Paused == FALSE && s.QuitShow == FALSE) --s.SlideIndex;
        }
        if (s.Paused == TRUE || s.QuitShow == TRUE) break;
    }
}

}  // namespace

void RunSlideLoop() {
    ShowState& s = show_state();
    s.SlideNumber = 0;
    s.SlideIndex = -1;
    s.Paused = FALSE;
    if (!Automatic()) {
        s.ShowKey.assign(1, 'N');  // shows the first slide
        KeyRepeat();
        return;
    }
    // ShowKey holds no show key (the key that started the show was none),
    // so a show key typed during the opening acts now.
    HandleShowKey();
    if (s.QuitShow == TRUE) return;
    s.ResumeIndex = 0;
    for (;;) {
        AdvanceLoop();
        if (LastSlideOnScreen()) Finis();
        if (s.QuitShow == TRUE || s.Paused == FALSE) return;
        KeyRepeat();
        if (s.QuitShow == TRUE) return;
    }
}

}  // namespace lanterna
