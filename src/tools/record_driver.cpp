#include "tools/record_driver.h"

#include <string>

#include "platform/machine/machine.h"
#include "platform/record/recorder.h"
#include "platform/video/font.h"
#include "platform/video/text_dump.h"
#include "show/show_state.h"

namespace lanterna::tools {

namespace {
// How often the last slide's screen is read for " finis ", in program time.
constexpr double kLookEvery = 0.005;
}  // namespace

bool ShowDriver::finis_shown(const platform::Machine& m) {
    if (m.mode() != platform::VideoMode::cga640 || m.now() - looked_at_ < kLookEvery) return false;
    looked_at_ = m.now();
    const platform::ScreenText s = platform::read_screen_text(m, platform::Font::system());
    static const std::u32string kFinis = U" finis ";
    for (size_t i = 0; i < kFinis.size(); ++i)
        if (s.at(25, 37 + int(i)) != kFinis[i]) return false;
    return true;
}

bool ShowDriver::step(platform::Machine& m, platform::record::Recorder& r) {
    const ShowState& s = show_state();
    switch (phase_) {
    case Phase::slides:
        if (o_.intermission == 0) {
            phase_ = Phase::last_slide;
        } else if (s.SlideNumber == o_.intermission) {
            // B as the viewer types it during the wait: the typist hands it
            // over once the show polls the keyboard.
            std::string error;
            r.headless().run("key b\n", error);
            runs_before_ = r.player_runs();
            phase_ = Phase::intermission;
        }
        return false;
    case Phase::intermission:
        // The animation and the music poll no key: the first key poll on the
        // 320 x 200 screen is the wait for a key at the intermission's end.
        // Without music its last picture stands for one advance period.
        if (r.headless().commands_done() == 1 && m.mode() == platform::VideoMode::cga320 &&
            m.keyboard_last_polled() == m.now()) {
            key_at_ = m.now() + (r.player_runs() == runs_before_ ? o_.advance : 0);
            phase_ = Phase::intermission_key;
        }
        return false;
    case Phase::intermission_key:
        if (m.now() >= key_at_ - 1e-9) {
            std::string error;
            r.headless().run("key Enter\n", error);
            phase_ = Phase::back;
        }
        return false;
    case Phase::back:
        if (r.headless().finished()) phase_ = Phase::last_slide;
        return false;
    case Phase::last_slide:
        if (s.SlideNumber == o_.last_slide + 1 && finis_shown(m)) {
            finis_at_ = m.now();
            phase_ = Phase::finis;
        }
        return false;
    case Phase::finis: return m.now() >= finis_at_ + o_.advance - 1e-9;
    }
    return false;
}

}  // namespace lanterna::tools
