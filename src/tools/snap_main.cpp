// lanterna-snap: see tools/snap.h.
#include <iostream>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "tools/snap.h"

// Sets up a machine and its scope, then passes the arguments after the program name to SnapMain
// for the exit code.
int main(int argc, char** argv) {
    platform::Machine machine;
    platform::MachineScope scope(machine);
    std::vector<std::string> args(argv + 1, argv + argc);
    return lanterna::tools::SnapMain(args, std::cout, std::cerr);
}
