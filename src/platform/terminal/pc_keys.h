// PC key codes (as the BIOS keyboard service returns them) of the keys a
// terminal reports: the cursor and editing keys and the function keys with
// their modifiers, characters with Ctrl and Alt.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/machine/machine.h"

namespace platform::term {

// Modifiers as terminals encode them: the xterm parameter m is 1 + these.
namespace mod {
constexpr int shift = 1, alt = 2, ctrl = 4, meta = 8;
}

enum class EditKey : uint8_t {
    up,
    down,
    left,
    right,
    home,
    end,
    pgup,
    pgdn,
    ins,
    del,
    center,
    f1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    f11,
    f12,
    backtab,
};

// The function key F1 + n.
inline EditKey function_key(int n) { return EditKey(int(EditKey::f1) + n); }

// The code of a cursor, editing or function key with modifiers `mods`
// (mod:: bits). Shift with a cursor key gives the keypad digit with Shift
// held, as the PC does with Num Lock off. Alt with a cursor or editing key
// (codes the classic keyboard service never returns) stands for a key that
// terminals often keep for themselves: Alt+Ins = Shift+Ins, Alt+Del =
// Shift+Del, Alt+arrows, Alt+Home/End and Alt+keypad 5 = the same with
// Shift, Alt+PgUp/PgDn = Ctrl+PgUp/PgDn.
KeyEvent edit_key(EditKey k, int mods);

// The code of character `c` (Unicode) typed with modifiers `mods`: Ctrl
// gives the control codes, Alt the Alt codes (letters, digits, - and =,
// and the enhanced keyboard's punctuation), Enter, Esc, Tab and Backspace
// their modified codes. Nothing when the character has no code page 437
// position.
std::optional<KeyEvent> char_key(char32_t c, int mods);

// The code of a control byte (0-31, 127) as a terminal sends it: Ctrl with
// a letter, Enter (13), Tab, Esc, Backspace (8 or 127), Ctrl+J (10).
KeyEvent control_key(uint8_t b);

// The modifier bits of keyboard status byte 1 for `mods`.
uint8_t shift_bits(int mods);

}  // namespace platform::term
