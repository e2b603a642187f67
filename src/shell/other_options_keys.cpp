/*
 * Polls until a key arrives and upper-cases single characters; a quit request gives an empty
 * string.
 */
#include <cctype>

#include "components/services.h"
#include "platform/machine.h"
#include "shell/other_options.h"

namespace lanterna {

std::string NextOtherKey() {
    std::string key;
    while (key.empty()) {
        if (platform::pc().quit_requested()) return {};
        components::KEYPOLL(key);
    }
    if (key.size() == 1) key[0] = char(std::toupper(static_cast<unsigned char>(key[0])));
    return key;
}

}  // namespace lanterna
