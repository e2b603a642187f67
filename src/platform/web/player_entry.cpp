// The page's module holds the player as well: its entry is registered
// before main() runs, where the desktop would find the `trillo` program.
// (Linked into the browser's lanterna only; see the top CMakeLists.txt.)
#include "platform/process/process.h"
#include "player/trillo.h"

namespace {

const bool kRegistered = (platform::set_player_entry(&player::RunTrillo), true);

}  // namespace
