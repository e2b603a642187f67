/*
 * Builds the text of a run-time error; printing is left to the caller.
 */
#include "player/run_error.h"

namespace player {

std::string RuntimeErrorLine(int number, const std::string& place) {
    return "Runtime error " + std::to_string(number) + " at " + place;
}

}  // namespace player
