#include "platform/web/web_keys.h"

#include <cctype>
#include <string>

#include "platform/machine/key_names.h"
#include "platform/video/cp437.h"

namespace platform {

namespace {

struct Named {
    std::string_view browser;
    const char* pc;
};

// The browser's names of the keys without a character, by their PC names.
constexpr Named kNamedKeys[] = {
    {"Enter", "Enter"},
    {"Escape", "Esc"},
    {"Backspace", "Backspace"},
    {"Tab", "Tab"},
    {"ArrowUp", "Up"},
    {"ArrowDown", "Down"},
    {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"},
    {"Home", "Home"},
    {"End", "End"},
    {"PageUp", "PgUp"},
    {"PageDown", "PgDn"},
    {"Insert", "Ins"},
    {"Delete", "Del"},
    {"F1", "F1"},
    {"F2", "F2"},
    {"F3", "F3"},
    {"F4", "F4"},
    {"F5", "F5"},
    {"F6", "F6"},
    {"F7", "F7"},
    {"F8", "F8"},
    {"F9", "F9"},
    {"F10", "F10"},
};

std::optional<KeyEvent> by_name(const std::string& name) {
    KeyEvent key;
    if (!key_from_name(name, key)) return std::nullopt;
    return key;
}

// The first character of UTF-8 text, or -1 when the text is not exactly one.
long single_character(std::string_view s) {
    if (s.empty()) return -1;
    const auto b = static_cast<unsigned char>(s[0]);
    size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || len != s.size()) return -1;
    long c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t i = 1; i < len; ++i) c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return c;
}

// The letter of a key's place ("KeyH" is h), or 0.
char place_letter(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return char(code[3] - 'A' + 'a');
    return 0;
}

// The key of the digit row's place ("Digit1" is 1, "Minus" -, "Equal" =), or 0.
char place_digit(std::string_view code) {
    if (code.size() == 6 && code.substr(0, 5) == "Digit") return code[5];
    return code == "Minus" ? '-' : code == "Equal" ? '=' : 0;
}

}  // namespace

std::optional<KeyEvent> translate_web_key(const WebKey& k) {
    for (const Named& n : kNamedKeys) {
        if (k.key != n.browser) continue;
        std::string name = n.pc;
        // A modifier with a key the PC has no code for gives the key alone.
        for (const char* mod :
             {k.alt ? "Alt+" : "", k.ctrl ? "Ctrl+" : "", k.shift ? "Shift+" : ""}) {
            if (*mod == 0) continue;
            if (auto key = by_name(mod + name)) return key;
        }
        return by_name(name);
    }
    const char letter = place_letter(k.code);
    if (k.ctrl && !k.alt && letter) return by_name(std::string("Ctrl+") + letter);
    if (k.alt && !k.ctrl && letter) return by_name(std::string("Alt+") + letter);
    if (k.alt && !k.ctrl && place_digit(k.code))
        return by_name(std::string("Alt+") + place_digit(k.code));
    const long c = single_character(k.key);
    if (c < 0) return std::nullopt;             // "Shift", "CapsLock", "Unidentified"...
    if (k.ctrl && !k.alt) return std::nullopt;  // Ctrl with a key other than a letter
    const int pc = c < 128 ? int(c) : unicode_to_cp437(char32_t(c));
    if (pc <= 0) return std::nullopt;
    uint8_t ch = uint8_t(pc);
    // The machine applies its own Caps Lock to letters.
    if (k.caps && ch < 128 && std::isalpha(ch)) ch = uint8_t(ch ^ 0x20);
    return by_name(std::string(1, char(ch)));
}

bool is_break_key(const WebKey& k) { return k.ctrl && place_letter(k.code) == 'c'; }

}  // namespace platform
