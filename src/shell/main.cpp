// LANTERNA's entry point.
#include "platform/machine.h"

int main() {
    platform::Machine machine(platform::Machine::adapter_from_environment());
    platform::set_pc(&machine);
    return 0;
}
