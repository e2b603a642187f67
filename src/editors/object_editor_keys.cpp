// GetKeyCode: the editor's keys as one number each.
#include <string>

#include "components/keys.h"
#include "components/services.h"
#include "editors/screen_object_editor.h"
#include "platform/machine/machine.h"

namespace lanterna {

int GetKeyCode() {
    std::string key;
    while (key.empty()) {
        if (platform::pc().quit_requested()) return components::keys::kEscChar;
        components::KEYPOLL(key);
    }
    // An extended key arrives as a NUL and then its scan code, so scan code 72 gives 18432, clear
    // of the character codes, which stay at 255 or below.
    if (key.size() == 2 && key[0] == '\0') return 256 * static_cast<unsigned char>(key[1]);
    return static_cast<unsigned char>(key[0]);
}

}  // namespace lanterna
