#include <cstdint>

#include "app/file_picker.h"
#include "app/menu.h"
#include "app/menu_positions.h"
#include "app/music_settings.h"
#include "app/startup_facts.h"
#include "components/basic.h"
#include "components/keys.h"
#include "components/services.h"
#include "components/toolkit.h"
#include "editors/page_editor.h"
#include "platform/basic/basic_screen.h"
#include "platform/machine/machine.h"
#include "shell/other_options.h"

namespace lanterna {

namespace keys = components::keys;

namespace {

using components::PRINTAT;

const char* const kMusicHelp[] = {
    "Vn          Voice number (supplied when creating a new file)",
    "Tn          Tempo n = 32-255 (Tempo in effect until changed)",
    "On          Octave n = 0-6 (Middle C is 3; in effect until changed)",
    "ML, MN, MS  Music L = full note, N = 7/8 of note value, S = 3/4 note value",
    "A-Gn        Note to play; n = 1-64 (1 is whole note, 4 is quarter, etc)",
    "Ln          Length of all notes that follow (n = 8 for eigth notes, etc)",
    "Pn          Pause (rest); n = 8 for eigth note, etc",
    "< or >      Change octaves down or up.  >>  goes up 2 octaves, etc.",
    "+,#,-       Sharp is + or #;  Flat is -",
    ".           Increase note or pause by a factor of 1.5",
};

// The help lines above the editor, then the page editor on the music file.
void EditMusic(std::string& name) {
    StartupFacts& start = startup();
    components::DRAWBOX(7, 2, 15, 0, 1, 1, 12, 80);
    for (int i = 0; i < 10; ++i) PRINTAT(kMusicHelp[i], 0, 2 + i, 5, 3);
    int top = 13, bottom = 25, left = 1, right = 80;
    int attribute = start.ScreenSegment == 0xB800 ? 49 : 7;
    int mode = 2;
    uint16_t segment = start.ScreenSegment;
    std::string objectText;
    PageEditor(top, bottom, left, right, attribute, mode, name, segment, objectText);
}

// Waits for Y or Enter (true) or N or Esc (false); other keys are ignored.
bool YesOrNo() {
    for (;;) {
        const std::string key = NextMenuKey();
        if (key == "Y" || key == keys::Enter) return true;
        if (key == "N" || key == keys::Esc || key.empty()) return false;
    }
}

// The music test is offered once a pitch is known; false when the user
// declined it, which ends the action.
bool OfferMusicTest(const std::string& name) {
    MusicSettings& music = music_settings();
    if (components::EXIST(name + ".MUS") != TRUE) return true;
    // Settings that cannot be read leave the pitch unknown: no test is offered.
    if (music.MusicPitch == 0 && components::EXIST(music.MusicSettingsFile) == TRUE)
        (void)ReadMusicSettings();
    if (music.MusicPitch <= 0) return true;
    PRINTAT("Do you wish to test your music [Y/N]?", 0, 17, 22, 49);
    if (!YesOrNo()) return false;
    platform::screen_locate(17, 49, 1);
    PRINTAT(std::string(37, ' '), 0, 17, 22, 49);
    PRINTAT("Testing " + name, 0, 17, 34, 49);
    PlayMusic(name + ".MUS");
    platform::screen_locate(-1, -1, 0);
    return true;
}

}  // namespace

// A music file is chosen from the ".MUS" files or named anew, then edited
// and tried with the player as often as the user likes.
void CreateMusic() {
    MenuPositions& menus = menu_positions();
    menus.OtherHighlight = 3;
    std::string name;
    int key = 0;
    FilePicker("*.MUS", kPickMusicFile, name, key);
    if (key != 13) name = AskForFileName();
    if (!name.empty()) name = FileBaseName(name);
    while (!name.empty() && !platform::pc().quit_requested()) {
        EditMusic(name);
        if (!OfferMusicTest(name)) return;
        PRINTAT("Do you wish to do more editing [Y/N]?", 0, 17, 22, 79);
        if (!YesOrNo()) return;
    }
}

}  // namespace lanterna
