/*
 * Turns SDL key presses and text into the character and scan code pairs of a PC keyboard.
 * KeyInput::key_down() emits at once what the key and its modifiers settle, and leaves plain
 * characters to the text event that follows, so the host's layout decides them. Text belonging to
 * a press already emitted is swallowed, and a right Alt combination waits in pending_ until
 * text(), the next key or flush() settles it. The caller must pass events in the order they came
 * and collect the results with take().
 */
#include "platform/window/window_keys.h"

#include <cctype>

#include "platform/video/cp437.h"

namespace platform {

namespace {

using namespace std::literals;

// The unshifted and shifted characters of the US keyboard's main block,
// in scan code order from 2 on.
constexpr std::string_view kMainLower =
    "1234567890-=\b\tqwertyuiop[]\r\0asdfghjkl;'`\0\\zxcvbnm,./"sv;
// Index i in both tables stands for scan code i + 2: 'A' is at 28 and has scan code 30. The \0
// entries fill the places of keys without a character, and the sv suffix keeps the text from
// ending at them.
constexpr std::string_view kMainUpper =
    "!@#$%^&*()_+\b\tQWERTYUIOP{}\r\0ASDFGHJKL:\"~\0|ZXCVBNM<>?"sv;

bool has_alt(uint16_t mod) { return (mod & KMOD_ALT) != 0; }
bool has_ctrl(uint16_t mod) { return (mod & KMOD_CTRL) != 0; }
bool has_shift(uint16_t mod) { return (mod & KMOD_SHIFT) != 0; }

// A character of 0 marks a key known by its scan code alone.
KeyPress give(uint8_t ch, uint8_t scan, uint16_t mod) {
    KeyPress p;
    p.action = KeyAction::key;
    p.key = KeyEvent{ch, scan, shift_bits(mod)};
    return p;
}

KeyPress nothing() { return KeyPress{}; }

// A cursor-block key: its scan code, the digit it gives shifted (Num Lock
// off), and its code with Ctrl.
struct NavKey {
    uint8_t scan;
    char digit;
    uint8_t ctrl_scan;  // 0: nothing with Ctrl
};

// A cursor key and its keypad twin share an entry; translate_nav() tells them apart by the key
// code.
std::optional<NavKey> nav_key(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_HOME:
    case SDLK_KP_7: return NavKey{71, '7', 119};
    case SDLK_UP:
    case SDLK_KP_8: return NavKey{72, '8', 141};
    case SDLK_PAGEUP:
    case SDLK_KP_9: return NavKey{73, '9', 132};
    case SDLK_LEFT:
    case SDLK_KP_4: return NavKey{75, '4', 115};
    case SDLK_KP_5: return NavKey{76, '5', 143};
    case SDLK_RIGHT:
    case SDLK_KP_6: return NavKey{77, '6', 116};
    case SDLK_END:
    case SDLK_KP_1: return NavKey{79, '1', 117};
    case SDLK_DOWN:
    case SDLK_KP_2: return NavKey{80, '2', 145};
    case SDLK_PAGEDOWN:
    case SDLK_KP_3: return NavKey{81, '3', 118};
    case SDLK_INSERT:
    case SDLK_KP_0: return NavKey{82, '0', 146};
    case SDLK_DELETE:
    case SDLK_KP_PERIOD: return NavKey{83, '.', 147};
    default: return std::nullopt;
    }
}

bool is_keypad(SDL_Keycode sym) {
    // SDL numbers the keypad digits 1 to 9 and then 0, so this range holds all ten.
    return (sym >= SDLK_KP_1 && sym <= SDLK_KP_0) || sym == SDLK_KP_PERIOD;
}

// Cursor block and keypad: the dedicated keys give digits with Shift (as
// the keypad does with Num Lock off); the keypad gives digits when Num
// Lock and Shift differ. Keypad 5 gives nothing as a cursor key.
KeyPress translate_nav(SDL_Keycode sym, const NavKey& k, uint16_t mod) {
    // Ctrl is decided before Shift and Num Lock, which then make no difference to the code.
    if (has_ctrl(mod)) return k.ctrl_scan ? give(0, k.ctrl_scan, mod) : nothing();
    bool digits = has_shift(mod);
    // With Num Lock on, keypad 7 gives '7'; with Shift as well it gives 0 and scan code 71, as
    // Home does. Both forms keep the same scan code.
    if (is_keypad(sym) && (mod & KMOD_NUM)) digits = !digits;
    if (digits) return give(uint8_t(k.digit), k.scan, mod);
    if (k.scan == 76) return nothing();
    return give(0, k.scan, mod);
}

KeyPress translate_function(int n, uint16_t mod) {  // n = 1..12
    // F1 to F10 have consecutive codes in each group, so Shift+F3 gives 84 + 3 - 1 = 86. Alt wins
    // over Ctrl, and Ctrl over Shift.
    if (n <= 10) {
        uint8_t base = 59;
        if (has_alt(mod))
            base = 104;
        else if (has_ctrl(mod))
            base = 94;
        else if (has_shift(mod))
            base = 84;
        return give(0, uint8_t(base + n - 1), mod);
    }
    // F11 and F12 have groups of two codes: Alt+F12 gives 139 + 12 - 11 = 140.
    uint8_t base = 133;
    if (has_alt(mod))
        base = 139;
    else if (has_ctrl(mod))
        base = 137;
    else if (has_shift(mod))
        base = 135;
    return give(0, uint8_t(base + n - 11), mod);
}

// Ctrl with a key of the main block: the control codes of the PC.
KeyPress translate_ctrl_char(char c, uint16_t mod) {
    uint8_t scan = scan_code_of(uint8_t(c));
    // Ctrl+C becomes 3, the value Window::deliver_keys() looks for while another program runs.
    if (c >= 'a' && c <= 'z') return give(uint8_t(c - 'a' + 1), scan, mod);
    switch (c) {
    case '[': return give(27, scan, mod);
    case '\\': return give(28, scan, mod);
    case ']': return give(29, scan, mod);
    case '6': return give(30, scan, mod);
    case '-': return give(31, scan, mod);
    // Ctrl+2 gives character 0, so its scan code is what tells the program about it.
    case '2': return give(0, 3, mod);
    case ' ': return give(' ', scan, mod);
    default: return nothing();
    }
}

// Alt with a key of the main block: 0 and the key's scan code (letters),
// 120-131 for the digit row and - =.
KeyPress translate_alt_char(char c, uint16_t mod) {
    // Expects the key's unshifted character, hence lower case letters. As an example, Alt+3 gives
    // 120 + 2 = 122.
    KeyPress p;
    if (c >= 'a' && c <= 'z')
        p = give(0, scan_code_of(uint8_t(c)), mod);
    else if (c >= '1' && c <= '9')
        p = give(0, uint8_t(120 + c - '1'), mod);
    else if (c == '0')
        p = give(0, 129, mod);
    else if (c == '-')
        p = give(0, 130, mod);
    else if (c == '=')
        p = give(0, 131, mod);
    else
        return nothing();
    // Right Alt alone may be AltGr: the text event tells.
    if ((mod & KMOD_RALT) && !(mod & KMOD_LALT)) {
        p.action = KeyAction::alt_key;
        // Kept so that KeyInput::text() can compare the host's text with the key's own character.
        p.ch = c;
    }
    return p;
}

// The code points of a UTF-8 text; malformed bytes are skipped.
std::vector<char32_t> decode_utf8(std::string_view s) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char b = uint8_t(s[i]);
        // The lead byte's high bits give the length; 0 means a continuation byte or a value that
        // cannot start a character.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // A sequence cut off by the end of the text is skipped byte by byte as well, so nothing is
        // read beyond it.
        if (len == 0 || i + len > s.size()) {
            ++i;
            continue;
        }
        // Takes the lead byte's payload, and the loop adds six bits per byte: C3 A9 gives 3, then
        // 3 x 64 + 29h = E9h.
        char32_t u = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int j = 1; j < len; ++j) {
            unsigned char c = uint8_t(s[i + j]);
            if ((c >> 6) != 2) ok = false;
            u = (u << 6) | (c & 0x3F);
        }
        if (ok) out.push_back(u);
        // After a bad sequence just one byte is passed over, so a valid character starting inside
        // it is still found.
        i += ok ? len : 1;
    }
    return out;
}

}  // namespace

// Left and right Shift keep separate bits, while either Ctrl or either Alt sets the common one.
uint8_t shift_bits(uint16_t mod) {
    uint8_t bits = 0;
    if (mod & KMOD_RSHIFT) bits |= kb1::right_shift;
    if (mod & KMOD_LSHIFT) bits |= kb1::left_shift;
    if (mod & KMOD_CTRL) bits |= kb1::ctrl;
    if (mod & KMOD_ALT) bits |= kb1::alt;
    return bits;
}

uint8_t scan_code_of(uint8_t ch) {
    if (ch == 27) return 1;
    if (ch == ' ') return 57;
    // Must come before the search, which would otherwise match a \0 filler and return 29.
    if (ch == 0) return 0;
    for (size_t i = 0; i < kMainLower.size(); ++i) {
        // Both cases of a letter find the same key, and so do shifted signs: '*' is at index 7 and
        // gives 9. A character on neither table gives 0.
        if (kMainLower[i] == char(ch) || kMainUpper[i] == char(ch)) return uint8_t(i + 2);
    }
    return 0;
}

KeyPress translate_key(SDL_Keycode sym, uint16_t mod) {
    // Comes first because Delete and the keypad digits need their scan codes and modifier rules,
    // not plain text.
    if (auto nav = nav_key(sym)) return translate_nav(sym, *nav, mod);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return translate_function(int(sym - SDLK_F1) + 1, mod);
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return give(has_ctrl(mod) ? 10 : 13, 28, mod);
    case SDLK_ESCAPE: return give(27, 1, mod);
    case SDLK_BACKSPACE: return give(has_ctrl(mod) ? 127 : 8, 14, mod);
    case SDLK_TAB:
        if (has_alt(mod)) return nothing();
        // Shift+Tab has no character and is recognised by character 0 with scan code 15.
        return has_shift(mod) ? give(0, 15, mod) : give(9, 15, mod);
    case SDLK_KP_PLUS: return give('+', 78, mod);
    case SDLK_KP_MINUS: return give('-', 74, mod);
    case SDLK_KP_MULTIPLY: return give('*', 55, mod);
    case SDLK_KP_DIVIDE: return give('/', 53, mod);
    default: break;
    }
    if (sym >= 32 && sym < 127) {
        char c = char(sym);
        // With Ctrl and Alt both held, the Alt table decides.
        if (has_alt(mod)) return translate_alt_char(c, mod);
        if (has_ctrl(mod)) return translate_ctrl_char(c, mod);
        KeyPress p;
        // No key event is made here; the character comes with the text event.
        p.action = KeyAction::text;
        return p;
    }
    // Letters outside ASCII on a national keyboard end here too. Without Ctrl or Alt, key_down()
    // still lets their text through.
    return nothing();
}

std::vector<KeyEvent> translate_text(std::string_view utf8, uint16_t mod) {
    std::vector<KeyEvent> out;
    uint8_t shift = shift_bits(mod);
    for (char32_t u : decode_utf8(utf8)) {
        int c = unicode_to_cp437(u);
        // Characters for which the conversion gives no positive code are left out.
        if (c <= 0) continue;
        uint8_t ch = uint8_t(c);
        // The host has already applied Caps Lock to the text; swapping the case takes it out
        // again, so 'A' typed with Caps Lock alone becomes 'a'.
        if ((mod & KMOD_CAPS) && std::isalpha(ch)) {
            ch = std::isupper(ch) ? uint8_t(std::tolower(ch)) : uint8_t(std::toupper(ch));
        }
        out.push_back(KeyEvent{ch, scan_code_of(ch), shift});
    }
    return out;
}

// ---- KeyInput -----------------------------------------------------------

void KeyInput::key_down(SDL_Keycode sym, uint16_t mod) {
    // A combination still waiting got no text, so it goes out as an Alt key, ahead of this one.
    flush();
    // Remembered because the text event brings no modifiers of its own.
    mod_ = mod;
    KeyPress p = translate_key(sym, mod);
    switch (p.action) {
    case KeyAction::key:
        emit(p.key);
        // Otherwise a keypad '7' would arrive twice, once as a key and once as text. The next
        // press sets the flag anew, so a key without text leaves nothing behind.
        swallow_text_ = true;
        break;
    case KeyAction::alt_key:
        pending_ = p;
        swallow_text_ = false;
        break;
    case KeyAction::text: swallow_text_ = false; break;
    case KeyAction::none:
        // A Ctrl or Alt combination that gives nothing gives no text either.
        swallow_text_ = (mod & (KMOD_CTRL | KMOD_ALT)) != 0;
        break;
    }
}

void KeyInput::text(std::string_view utf8) {
    if (pending_) {
        KeyPress p = *pending_;
        pending_.reset();
        std::vector<char32_t> u = decode_utf8(utf8);
        // Text equal to the key's own letter, in either case, means right Alt acted as a plain
        // Alt: 'a' or 'A' after Alt+A emits the Alt key, while '@' replaces it.
        bool same =
            u.size() == 1 && u[0] < 128 && std::tolower(int(u[0])) == std::tolower(uint8_t(p.ch));
        if (same) {
            emit(p.key);
            return;
        }
        // AltGr: the text is the character; Alt is not part of it.
        for (const KeyEvent& k : translate_text(utf8, uint16_t(mod_ & ~KMOD_ALT))) emit(k);
        return;
    }
    if (swallow_text_) {
        // One press swallows one text event; further text is accepted.
        swallow_text_ = false;
        return;
    }
    for (const KeyEvent& k : translate_text(utf8, mod_)) emit(k);
}

// Window::pump() calls this once the event queue is empty, so a right Alt combination without text
// is not held until the next key.
void KeyInput::flush() {
    if (pending_) {
        emit(pending_->key);
        pending_.reset();
    }
}

std::vector<KeyEvent> KeyInput::take() {
    std::vector<KeyEvent> out;
    // The swap leaves ready_ empty, so each event is handed over once.
    out.swap(ready_);
    return out;
}

}  // namespace platform
