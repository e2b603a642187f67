/*
 * Turns keys and characters with terminal modifier bits into the character code, scan code and
 * shift state of a PC key event. edit_key looks up cursor keys in a table and computes the
 * function keys; char_key tries the Ctrl or Alt codes first and falls back to the plain character
 * with the modifier bits added; control_key covers raw control bytes, where the byte itself
 * implies Ctrl. When Ctrl and Alt are both held, Ctrl decides the code. Nothing is stored between
 * calls.
 */
#include "platform/terminal/pc_keys.h"

#include <array>

#include "platform/machine/key_names.h"
#include "platform/video/cp437.h"

namespace platform::term {

namespace {

// One cursor or editing key: its scan code, the keypad digit it gives with
// Shift (0: none), its Ctrl code (0: none).
struct EditCodes {
    uint8_t scan, digit, ctrl;
};

// Indexed by EditKey, so the rows must keep the order of the enum from `up` to `center`.
constexpr std::array<EditCodes, 11> kEdit = {{
    {72, '8', 141},  // up
    {80, '2', 145},  // down
    {75, '4', 115},  // left
    {77, '6', 116},  // right
    {71, '7', 119},  // home
    {79, '1', 117},  // end
    {73, '9', 132},  // pgup
    {81, '3', 118},  // pgdn
    {82, '0', 146},  // ins
    {83, '.', 147},  // del
    {76, '5', 143},  // keypad 5
}};

// Function keys: plain, Shift, Ctrl, Alt.
struct FunctionCodes {
    uint8_t plain, shift, ctrl, alt;
};

FunctionCodes function_codes(int n) {
    // F1 to F10 are consecutive within each group: F10 (n = 9) gives 68, 93, 103 and 113. F11 and
    // F12 have codes in pairs from 133 up.
    if (n < 10) return {uint8_t(59 + n), uint8_t(84 + n), uint8_t(94 + n), uint8_t(104 + n)};
    return {uint8_t(133 + n - 10), uint8_t(135 + n - 10), uint8_t(137 + n - 10),
            uint8_t(139 + n - 10)};
}

// Alt with punctuation on the enhanced keyboard: the character's own scan
// code with character code 0; Alt with the top row's digits, - and = has
// codes of its own.
std::optional<KeyEvent> alt_char(char32_t c, uint8_t bits) {
    if (c >= 'a' && c <= 'z') return KeyEvent{0, letter_scan_code(char(c)), bits};
    // The capital letter itself shows that Shift was held, so the bit is added even when the
    // modifiers lack it.
    if (c >= 'A' && c <= 'Z')
        return KeyEvent{0, letter_scan_code(char(c)), uint8_t(bits | kb1::left_shift)};
    if (c >= '1' && c <= '9') return KeyEvent{0, uint8_t(120 + (c - '1')), bits};
    if (c == '0') return KeyEvent{0, 129, bits};
    if (c == '-') return KeyEvent{0, 130, bits};
    if (c == '=') return KeyEvent{0, 131, bits};
    if (c == 13) return KeyEvent{0, 28, bits};
    if (c == 27) return KeyEvent{0, 1, bits};
    if (c == 9) return KeyEvent{0, 165, bits};
    if (c == 8 || c == 127) return KeyEvent{0, 14, bits};
    if (c == ' ') return KeyEvent{' ', 57, bits};
    if (c > 32 && c < 127) {
        KeyEvent k = key_for_char(uint8_t(c));
        return KeyEvent{0, k.scan, uint8_t(bits | k.shift)};
    }
    return std::nullopt;
}

std::optional<KeyEvent> ctrl_char(char32_t c, uint8_t bits) {
    // Both cases give the same control code: 'c' becomes 'C' (67), and 67 - 64 = 3.
    if (c >= 'a' && c <= 'z') c -= 32;
    if (c >= 'A' && c <= 'Z') return KeyEvent{uint8_t(c - 64), letter_scan_code(char(c)), bits};
    switch (c) {
    case 13: return KeyEvent{10, 28, bits};  // Ctrl+Enter
    case 8:
    case 127: return KeyEvent{127, 14, bits};  // Ctrl+Backspace
    case 9: return KeyEvent{0, 148, bits};     // Ctrl+Tab
    case 27:
    case '[': return KeyEvent{27, 26, bits};
    case '\\': return KeyEvent{28, 43, bits};
    case ']': return KeyEvent{29, 27, bits};
    case '2':
    case '@': return KeyEvent{0, 3, bits};
    case ' ': return KeyEvent{' ', 57, bits};
    case '6':
    case '^': return KeyEvent{30, 7, bits};
    case '-':
    case '_': return KeyEvent{31, 12, bits};
    // char_key then falls back to the plain character with the Ctrl bit set.
    default: return std::nullopt;
    }
}

}  // namespace

uint8_t shift_bits(int mods) {
    uint8_t b = 0;
    if (mods & mod::shift) b |= kb1::left_shift;
    if (mods & mod::ctrl) b |= kb1::ctrl;
    if (mods & (mod::alt | mod::meta)) b |= kb1::alt;
    return b;
}

KeyEvent edit_key(EditKey k, int mods) {
    bool shift = mods & mod::shift, ctrl = mods & mod::ctrl, alt = mods & (mod::alt | mod::meta);
    uint8_t bits = shift_bits(mods);
    // backtab comes after f1 in the enum, so it has to be taken before the function key test.
    if (k == EditKey::backtab) return KeyEvent{0, 15, uint8_t(bits | kb1::left_shift)};
    if (k >= EditKey::f1) {
        FunctionCodes f = function_codes(int(k) - int(EditKey::f1));
        uint8_t scan = ctrl ? f.ctrl : alt ? f.alt : shift ? f.shift : f.plain;
        return KeyEvent{0, scan, bits};
    }
    // Only `up` to `center` get this far, which keeps the index inside the table.
    const EditCodes& e = kEdit[size_t(k)];
    if (ctrl) return KeyEvent{0, e.ctrl, bits};
    if (alt) {
        // The stand-ins for keys that terminals keep for themselves.
        if (k == EditKey::pgup || k == EditKey::pgdn) return edit_key(k, mod::ctrl);
        // The call passes Shift without Alt, so it goes just one level deeper: Alt+Ins comes back
        // as '0' with scan code 82 and Shift held.
        return edit_key(k, mod::shift);
    }
    if (shift) return KeyEvent{e.digit, e.scan, kb1::left_shift};
    return KeyEvent{0, e.scan, 0};
}

std::optional<KeyEvent> char_key(char32_t c, int mods) {
    uint8_t bits = shift_bits(mods);
    bool shift = mods & mod::shift, ctrl = mods & mod::ctrl, alt = mods & (mod::alt | mod::meta);
    if (ctrl) {
        if (auto k = ctrl_char(c, bits)) return k;
    } else if (alt) {
        if (auto k = alt_char(c, bits)) return k;
    }
    switch (c) {
    case 13: return KeyEvent{13, 28, bits};
    case 27: return KeyEvent{27, 1, bits};
    case 9: return shift ? KeyEvent{0, 15, bits} : KeyEvent{9, 15, bits};
    case 8:
    case 127: return KeyEvent{8, 14, bits};
    default: break;
    }
    // Enter, Esc, Tab and Backspace have been dealt with above. The other control characters take
    // the shift state that control_key gives them.
    if (c < 32) return control_key(uint8_t(c));
    // A report may name the unshifted letter beside the Shift bit: 97 with Shift becomes 65, 'A'.
    if (shift && c >= 'a' && c <= 'z') c -= 32;
    int code = c < 128 ? int(c) : unicode_to_cp437(c);
    if (code < 0 || code == 0) return std::nullopt;
    KeyEvent k = key_for_char(uint8_t(code));
    // The bits the character itself needs are kept, and the reported modifiers are added to them.
    k.shift = uint8_t(k.shift | bits);
    return k;
}

KeyEvent control_key(uint8_t b) {
    switch (b) {
    case 0: return KeyEvent{0, 3, kb1::ctrl};  // Ctrl+2 / Ctrl+Space
    case 8:
    case 127: return KeyEvent{8, 14, 0};  // Backspace
    case 9: return KeyEvent{9, 15, 0};
    case 10: return KeyEvent{10, 36, kb1::ctrl};  // Ctrl+J
    case 13: return KeyEvent{13, 28, 0};
    case 27: return KeyEvent{27, 1, 0};
    case 28: return KeyEvent{28, 43, kb1::ctrl};
    case 29: return KeyEvent{29, 27, kb1::ctrl};
    case 30: return KeyEvent{30, 7, kb1::ctrl};
    case 31: return KeyEvent{31, 12, kb1::ctrl};
    default: break;
    }
    // 8, 9, 10 and 13 never get here, having keys of their own. The rest go back to their letter:
    // 3 gives 'C'.
    if (b >= 1 && b <= 26) return KeyEvent{b, letter_scan_code(char('A' + b - 1)), kb1::ctrl};
    return KeyEvent{b, 0, 0};
}

}  // namespace platform::term
