/*
 * Tells whether the command line is the single word HERC in either case: " herc " matches, "HERC
 * X" does not.
 */
#include <cctype>

#include "components/basic.h"
#include "shell/startup.h"

namespace lanterna {

// Leading blanks skipped, upper-cased, trailing blanks removed.
int HercArgument(const std::string& commandLine) {
    size_t first = commandLine.find_first_not_of(' ');
    if (first == std::string::npos) return components::FALSE;
    size_t last = commandLine.find_last_not_of(' ');
    std::string word = commandLine.substr(first, last - first + 1);
    // The cast keeps negative char values away from toupper, which is undefined for them.
    for (char& c : word) c = char(std::toupper(static_cast<unsigned char>(c)));
    return word == "HERC" ? components::TRUE : components::FALSE;
}

}  // namespace lanterna
