// PC key codes by name: "Enter", "Ctrl+Home", "Alt+H", "F1", "Shift+F1",
// "Alt+1", "Shift+Del",
// a single character... as the BIOS keyboard service returns them.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/machine/machine.h"

namespace platform {

// The key of a name (names compared without regard to case; a single
// character stands for itself). False when the name is unknown.
bool key_from_name(std::string_view name, KeyEvent& key);

// The key that types code page 437 character `c` on a US keyboard: its
// usual scan code, with Shift held for capitals and shifted symbols.
// Characters no key types (above 127) come with scan code 0, as typed on
// the keypad with Alt.
KeyEvent key_for_char(uint8_t c);

// The scan code of a letter key (either case), or 0.
uint8_t letter_scan_code(char letter);

}  // namespace platform
