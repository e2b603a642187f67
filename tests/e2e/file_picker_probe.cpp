// A test program for the file picker: runs FilePicker over the current
// directory with the front end of the LANTERNA_* settings, then shows
//   RESULT [name] KEY code
// on row 25 (and prints it) and waits for a key, so that a headless
// script can look at the screen after the picker has returned.
//
//     file_picker_probe PATTERN KIND
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/file_picker.h"
#include "app/startup_facts.h"
#include "components/services.h"
#include "components/toolkit.h"
#include "platform/launch/launch.h"
#include "platform/machine/machine.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: file_picker_probe PATTERN KIND\n");
        return 2;
    }
    platform::Machine machine(platform::Machine::adapter_from_environment());
    platform::set_pc(&machine);
    std::string error;
    platform::LaunchOptions options;
    options.title = "file picker probe";
    auto session = platform::launch(machine, error, options);
    if (!session) {
        std::fprintf(stderr, "file_picker_probe: %s\n", error.c_str());
        return 2;
    }

    lanterna::StartupFacts& start = lanterna::startup();
    components::SETVSEG(-1);
    int mode = 0, columns = 0, rows = 0, ega = 0;
    components::VIDTYPE(mode, columns, rows, ega, start.AdapterFlags);
    start.ScreenSegment = components::toolkit_segment();

    const int kind = std::atoi(argv[2]);
    std::string result;
    int key = 0;
    lanterna::FilePicker(argv[1], kind, result, key);

    const std::string line = "RESULT [" + result + "] KEY " + std::to_string(key);
    components::PRINTAT(line, 0, 25, 1, 15);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    std::string k;
    while (k.empty() && !machine.quit_requested()) components::KEYPOLL(k);
    session->end();
    return 0;
}
