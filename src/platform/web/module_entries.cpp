// The page's module holds the player and lanterna-snap's import as well
// (linked into the browser's lanterna only; see the top CMakeLists.txt):
// before main() runs, the player's entry is registered where the desktop
// would find the `trillo` program, and lanterna-snap as the work the page
// asks for (slides of the pictures it was given).
#include <sstream>
#include <string>
#include <vector>

#include "platform/process/process.h"
#include "platform/web/web_frontend.h"
#include "player/trillo.h"
#include "tools/snap.h"

namespace {

// Runs lanterna-snap with the arguments (one a line) on the running
// machine's disk; the answer is its exit code, a newline and what it
// printed.
std::string Snap(const std::string& request) {
    std::vector<std::string> args;
    std::istringstream in(request);
    for (std::string a; std::getline(in, a);) args.push_back(a);
    std::ostringstream out;
    const int code = lanterna::tools::SnapMain(args, out, out);
    return std::to_string(code) + "\n" + out.str();
}

const bool kRegistered =
    (platform::set_player_entry(&player::RunTrillo), platform::set_page_job(&Snap), true);

}  // namespace
