// lanterna-demo: see tools/demo_show.h.
#include <iostream>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "tools/demo_show.h"

// The scope is set up before DemoMain because the code behind it takes its machine from
// platform::pc(); args leaves out the program name.
int main(int argc, char** argv) {
    platform::Machine machine;
    machine.set_simulated(true);
    platform::MachineScope scope(machine);
    std::vector<std::string> args(argv + 1, argv + argc);
    return lanterna::tools::DemoMain(args, std::cout, std::cerr);
}
