#include "shell/tempo_pitch.h"

#include "app/input_field.h"
#include "app/menu.h"
#include "app/menu_positions.h"
#include "app/music_settings.h"
#include "app/notice.h"
#include "app/startup_facts.h"
#include "app/two_tone_beep.h"
#include "components/basic.h"
#include "components/keys.h"
#include "components/services.h"
#include "components/toolkit.h"
#include "platform/basic/basic_screen.h"
#include "platform/basic/basic_text.h"
#include "platform/machine/machine.h"
#include "shell/other_options.h"

namespace lanterna {

namespace keys = components::keys;

namespace {

constexpr int kRow = 21;
constexpr int kTempoColumn = 36;
constexpr int kPitchColumn = 55;

bool Quitting() { return platform::pc().quit_requested(); }

// " Do you wish to Test [Y/N] ? ": Y or Enter plays the test tune with the
// new values; N or Esc ends the loop of this action.
void OfferTest() {
    StartupFacts& start = startup();
    MenuPositions& menus = menu_positions();
    const int attr = start.ScreenSegment == 0xB800 ? 49 : 48;
    components::DRAWBOX(attr, 2, attr, 0, 12, 25, 16, 58);
    components::PRINTAT(" Do you wish to Test [Y/N] ? ", 0, 14, 28, attr);
    for (;;) {
        const std::string key = NextMenuKey();
        if (key == "Y" || key == keys::Enter) {
            components::PRINTAT("Testing Tempo & Pitch Choices", 0, 14, 27, attr);
            platform::screen_locate(14, 56, 1);
            PlayMusic("GREEN.TST");
            return;
        }
        if (key == "N" || key == keys::Esc || key.empty()) {
            menus.TempoLoop = FALSE;
            return;
        }
    }
}

}  // namespace

// The values are typed into two fields over the table of typical values;
// a valid pair is saved to MusicSettingsFile and may be tried at once.
// TempoLoop stays TRUE after a try, so the action comes back by itself.
void SetTempoPitch() {
    MenuPositions& menus = menu_positions();
    MusicSettings& music = music_settings();
    menus.OtherHighlight = 1;
    DrawTempoPitchScreen();
    // A settings file that cannot be read, or holds no numbers, leaves the
    // values the screen shows; saving writes them anew.
    if (components::EXIST(music.MusicSettingsFile) == TRUE) (void)ReadMusicSettings();

    std::string tempoTemplate, pitchTemplate, result;
    int scan = 0, character = 0;
    for (;;) {
        ShowTempoPitch(tempoTemplate, pitchTemplate);
        InputField(tempoTemplate, result, kRow, kTempoColumn, 14, scan, character);
        if (Quitting()) return;
        if (character == keys::kEscChar) {
            menus.TempoLoop = FALSE;
            return;
        }
        if (character == keys::kEnterChar && result.empty()) continue;
        const double tempo = platform::basic::val(result);
        if (character == keys::kEnterChar && (tempo < -16 || tempo > 16)) {
            TwoToneBeep();
            continue;
        }
        music.MusicTempo = platform::basic::cint(tempo);
        if (character != keys::kEnterChar) return;  // kept, but neither tested nor saved
        break;
    }

    for (;;) {
        components::PRINTAT(pitchTemplate, 0, kRow, kPitchColumn, 12);
        InputField(pitchTemplate, result, kRow, kPitchColumn, 14, scan, character);
        if (Quitting()) return;
        if (result.empty()) continue;  // Esc too: a pitch is needed
        const double pitch = platform::basic::val(result);
        if (character != keys::kEnterChar) return;
        if (pitch < 1 || pitch > 16) {
            TwoToneBeep();
            continue;
        }
        music.MusicPitch = platform::basic::cint(pitch);
        break;
    }
    menus.TempoLoop = TRUE;
    const int written = WriteMusicSettings();
    if (written != 0) {
        DiskNotice(music.MusicSettingsFile, written, true);
        return;
    }
    OfferTest();
}

}  // namespace lanterna
