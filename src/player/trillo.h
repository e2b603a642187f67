// The TRILLO program: command line, prompts, reading the file, parsing,
// merging, "total count = ", playing; the exit code comes back.
#pragma once

#include <string>
#include <vector>

namespace player {

// `argv` without the program's own name.
int RunTrillo(const std::vector<std::string>& argv);

}  // namespace player
