// LANTERNA's program-wide values put back to their start, for a test that
// runs parts of the program in-process, and a guard that restores them.
#pragma once

#include "app/menu_positions.h"
#include "app/music_settings.h"
#include "app/run_options.h"
#include "app/startup_facts.h"
#include "components/toolkit.h"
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

}  // namespace test_support
