// The page's keyboard events made into PC keys through the machine's key
// names (key_names.h): "ArrowUp" with Ctrl is "Ctrl+Up", a letter with
// Alt "Alt+H" (by the key's place, whatever the layout), a character
// typed is the key that types it.
#pragma once

#include <optional>
#include <string_view>

#include "platform/machine/machine.h"

namespace platform {

// One keydown as the browser reports it: KeyboardEvent.key and .code and
// the modifiers held. Caps Lock as the browser saw it is taken back out
// of letters, because the machine applies its own.
struct WebKey {
    std::string_view key;
    std::string_view code;
    bool shift = false, ctrl = false, alt = false, caps = false;
};

// The PC key, or none (modifier and lock keys, keys a PC lacks).
std::optional<KeyEvent> translate_web_key(const WebKey& k);

// Whether the key is Ctrl+C (which stops the player).
bool is_break_key(const WebKey& k);

}  // namespace platform
