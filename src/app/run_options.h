// The run options: set in the run menu for the shows of this run, not saved.
#pragma once

#include "components/basic.h"

namespace lanterna {

using components::FALSE;
using components::TRUE;

struct RunOptions {
    int AutoAdvance = 0;  // seconds between slides, 0 = manual
    int MusicCycles = 0;
    int DissolveOn = FALSE;
};

RunOptions& run_options();

}  // namespace lanterna
