/*
 * Holds the one ShowState that the show's routines share, created on first use.
 */
#include "show/show_state.h"

namespace lanterna {

ShowState& show_state() {
    static ShowState state;
    return state;
}

}  // namespace lanterna
