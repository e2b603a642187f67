/*
 * Holds the one State, made on the first call to state().
 */
#include "state/state.h"

namespace lanterna {

State& state() {
    static State s;
    return s;
}

}  // namespace lanterna
