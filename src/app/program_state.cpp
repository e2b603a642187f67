/*
 * Holds the program's shared records, each a local static built on the first call. Callers get a
 * reference to the one object, so a change made through it is seen everywhere.
 */
#include "app/menu_positions.h"
#include "app/music_settings.h"
#include "app/run_options.h"
#include "app/startup_facts.h"

namespace lanterna {

StartupFacts& startup() {
    static StartupFacts facts;
    return facts;
}

MenuPositions& menu_positions() {
    static MenuPositions positions;
    return positions;
}

MusicSettings& music_settings() {
    static MusicSettings settings;
    return settings;
}

RunOptions& run_options() {
    static RunOptions options;
    return options;
}

}  // namespace lanterna
