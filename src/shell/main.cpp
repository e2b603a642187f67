// LANTERNA's entry point: the machine, its front end, the program.
#include <cstdio>
#include <string>

#include "app/startup_facts.h"
#include "components/basic.h"
#include "manual/manual.h"
#include "platform/launch/launch.h"
#include "platform/machine/machine.h"
#include "platform/process/host.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    // --help and --version alone on the command line; every other
    // argument (HERC) is the program's own.
    if (argc == 2) {
        std::string storage;
        const std::string_view text = manual::HelpOrVersion("lanterna", argv[1], storage);
        if (!text.empty()) {
            std::fwrite(text.data(), 1, text.size(), stdout);
            return 0;
        }
    }
    platform::set_command_line(argc, argv);
    lanterna::StartupFacts& start = lanterna::startup();
    start.CommandLine = platform::command_line();
    start.ProgramFileName = platform::program_file_name();

    platform::Machine machine(platform::Machine::adapter_from_environment());
    platform::set_pc(&machine);
    // HERC says that the user has loaded the program that gives the Hercules
    // card the colour card's memory: the card's second page, at B800h, is on.
    if (machine.adapter() == platform::Adapter::hercules &&
        lanterna::HercArgument(start.CommandLine) == components::TRUE)
        machine.out(0x3BF, 3);
    std::string error;
    auto session = platform::launch(machine, error);
    if (!session) {
        std::fprintf(stderr, "lanterna: %s\n", error.c_str());
        return 2;
    }
    const int code = lanterna::Lanterna();
    session->end();
    platform::print_exit_notes();
    return code;
}
