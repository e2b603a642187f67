// The front end stands aside for exactly as long as another program runs:
// the screen presented and the front end suspended on construction,
// resumed on destruction.
#pragma once

#include "platform/machine/frontend.h"
#include "platform/machine/machine.h"

namespace platform {

struct StandAside {
    Machine& m;
    FrontEnd* fe;
    explicit StandAside(Machine& machine) : m(machine), fe(machine.frontend()) {
        if (fe == nullptr) return;
        fe->present(m);
        fe->suspend(m);
    }
    ~StandAside() {
        if (fe != nullptr) fe->resume(m);
    }
    StandAside(const StandAside&) = delete;
    StandAside& operator=(const StandAside&) = delete;
};

}  // namespace platform
