// LANTERNA's program-wide values put back to their start, for a test that
// runs parts of the program in-process, and a guard that restores them;
// the whole program as before start-up.
#pragma once

#include "app/menu_positions.h"
#include "app/music_settings.h"
#include "app/run_options.h"
#include "app/startup_facts.h"
#include "components/toolkit.h"
#include "platform/basic/basic_screen.h"
#include "show_files/current_show.h"

namespace test_support {

struct ProgramState {
    lanterna::StartupFacts startup;
    lanterna::CurrentShow show;
    lanterna::RunOptions run;
    lanterna::MusicSettings music;
    lanterna::MenuPositions menus;

    static ProgramState current() {
        return {lanterna::startup(), lanterna::current_show(), lanterna::run_options(),
                lanterna::music_settings(), lanterna::menu_positions()};
    }
    void restore() const {
        lanterna::startup() = startup;
        lanterna::current_show() = show;
        lanterna::run_options() = run;
        lanterna::music_settings() = music;
        lanterna::menu_positions() = menus;
    }
};

inline void ResetProgramState() { ProgramState{}.restore(); }

// Puts the program-wide values back, when it goes, as they were when it came.
class ProgramStateGuard {
public:
    ProgramStateGuard() : saved_(ProgramState::current()) {}
    ~ProgramStateGuard() { saved_.restore(); }
    ProgramStateGuard(const ProgramStateGuard&) = delete;
    ProgramStateGuard& operator=(const ProgramStateGuard&) = delete;

private:
    ProgramState saved_;
};

// The program-wide values, the toolkit's state and the colours of the text
// statements as before start-up (on the machine installed now).
inline void ResetProgram() {
    ResetProgramState();
    components::toolkit() = components::ToolkitState{};
    platform::screen_color(7, 0);
}

}  // namespace test_support
