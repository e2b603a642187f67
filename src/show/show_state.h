// The show's own values: what RunShow builds at its start and the state of
// the slide loop. Only ShowNumber is kept from one show to the next.
#pragma once

#include <array>
#include <string>

#include "components/basic.h"
#include "drawing/object_file.h"

namespace lanterna {

using components::FALSE;
using components::TRUE;

struct ShowState {
    // 78 characters: "Produced By" in columns 35-45.
    std::string ProducedByLine;
    // The three screen objects: image block and placement numbers.
    std::array<drawing::ObjectImage, 3> IntermissionObjects;
    // The first text line of the second object's file.
    std::string ObjectTag;
    // The tray's object files ("BALL.DRA") and music files ("SONG.MUS");
    // a music name that is empty is not played.
    std::array<std::string, 3> ObjectNames;
    std::array<std::string, 6> MusicNames;

    int SlideIndex = -1;  // the slide on screen; -1 before the first
    int SlideNumber = 0;  // SlideIndex + 1 as shown to the user
    int ResumeIndex = 0;  // automatic mode: the slide whose wait ran last
    int Paused = FALSE;   // automatic advance stopped by the user
    int QuitShow = FALSE;
    int ShowNumber = FALSE;  // the slide number is displayed
    std::string ShowKey;     // the pending show key, as KEYPOLL gives it
};

ShowState& show_state();

}  // namespace lanterna
