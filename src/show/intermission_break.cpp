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

namespace lanterna {

namespace {

// Per cycle, one run of the player for each music name in tray order, the
// show waiting for each; without the settings file there is no music.
void PlayIntermissionMusic() {
    const ShowState& s = show_state();
    if (components::EXIST(music_settings().MusicSettingsFile) != TRUE) return;
    ReadMusicSettings();
    for (int cycle = 1; cycle <= run_options().MusicCycles; ++cycle)
        for (const std::string& name : s.MusicNames)
            if (!name.empty() && !platform::pc().quit_requested()) PlayMusic(name);
}

}  // namespace

void Intermission() {
    ShowState& s = show_state();
    RunIntermission(s.IntermissionObjects, s.ObjectTag);
    PlayIntermissionMusic();
    const std::string key = WaitShowKey();
    if (key == "Q" || key == "q" || key == components::keys::Esc) {
        platform::Graphics(platform::pc()).text(25, 1, "Quit [Y/N]?");
        const std::string answer = WaitShowKey();
        if (answer == "Y" || answer == "y") s.QuitShow = TRUE;
    }
    SlideScreen();
    // In automatic mode the advance loop shows the next slide itself.
    if (run_options().AutoAdvance == 0 || s.Paused == TRUE) ShowSlide();
}

}  // namespace lanterna
