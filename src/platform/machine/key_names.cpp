/*
 * Turns a key's written name, or a single character, into the character code, scan code and shift
 * bits of a KeyEvent. Names go through a fixed order of attempts: a lone character goes straight
 * to the character table, then the lower-cased name is tried against the named keys, the plain
 * function keys, and last the Shift, Ctrl and Alt combinations. The tables are constant and no
 * state is kept between calls. The caller's key is written only when the name is recognised.
 */
#include "platform/machine/key_names.h"

#include <array>
#include <cctype>
#include <string>

namespace platform {

namespace {

// Scan codes of the letters A-Z.
constexpr std::array<uint8_t, 26> kLetterScan = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                 36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                 31, 20, 22, 47, 17, 45, 21, 44};

// One row for a key that no rule below can compute. A character code of 0 marks an extended key,
// told apart by its scan code alone.
struct Named {
    const char* name;
    uint8_t ch, scan, shift;
};

constexpr uint8_t S = kb1::left_shift, C = kb1::ctrl;

// Names here must be lower case, because key_from_name lower-cases its input before comparing.
constexpr Named kNamed[] = {
    {"enter", 13, 28, 0},
    {"esc", 27, 1, 0},
    {"escape", 27, 1, 0},
    {"backspace", 8, 14, 0},
    {"tab", 9, 15, 0},
    {"space", ' ', 57, 0},
    {"up", 0, 72, 0},
    {"down", 0, 80, 0},
    {"left", 0, 75, 0},
    {"right", 0, 77, 0},
    {"home", 0, 71, 0},
    {"end", 0, 79, 0},
    {"pgup", 0, 73, 0},
    {"pgdn", 0, 81, 0},
    {"ins", 0, 82, 0},
    {"del", 0, 83, 0},
    {"ctrl+home", 0, 119, C},
    {"ctrl+end", 0, 117, C},
    {"ctrl+pgup", 0, 132, C},
    {"ctrl+pgdn", 0, 118, C},
    {"ctrl+left", 0, 115, C},
    {"ctrl+right", 0, 116, C},
    {"ctrl+enter", 10, 28, C},
    {"shift+tab", 0, 15, S},
    // With Num Lock off the shifted keypad keys give their digits.
    {"shift+home", '7', 71, S},
    {"shift+up", '8', 72, S},
    {"shift+pgup", '9', 73, S},
    {"shift+left", '4', 75, S},
    {"shift+keypad5", '5', 76, S},
    {"shift+right", '6', 77, S},
    {"shift+end", '1', 79, S},
    {"shift+down", '2', 80, S},
    {"shift+pgdn", '3', 81, S},
    {"shift+ins", '0', 82, S},
    {"shift+del", '.', 83, S},
};

// Scan codes and Shift of the printable ASCII characters on a US keyboard,
// from 32 (space) to 126 (~).
struct CharKey {
    uint8_t scan;
    bool shift;
};
// Indexed by character code minus 32, so the order and the count of 95 must hold. 'A' is 65, index
// 33, which gives scan code 30 with Shift.
constexpr std::array<CharKey, 95> kCharKeys = {{
    {57, false}, {2, true},   {40, true},  {4, true},   {5, true},   {6, true},
    {8, true},  // space ! " # $ % &
    {40, false}, {10, true},  {11, true},  {9, true},   {13, true},  {51, false},
    {12, false},  // ' ( ) * + , -
    {52, false}, {53, false}, {11, false}, {2, false},  {3, false},  {4, false},
    {5, false},  // . / 0 1 2 3 4
    {6, false},  {7, false},  {8, false},  {9, false},  {10, false}, {39, true},
    {39, false},                                                    // 5 6 7 8 9 : ;
    {51, true},  {13, false}, {52, true},  {53, true},  {3, true},  // < = > ? @
    {30, true},  {48, true},  {46, true},  {32, true},  {18, true},  {33, true},
    {34, true},  // A-G
    {35, true},  {23, true},  {36, true},  {37, true},  {38, true},  {50, true},
    {49, true},  // H-N
    {24, true},  {25, true},  {16, true},  {19, true},  {31, true},  {20, true},
    {22, true},                                                                    // O-U
    {47, true},  {17, true},  {45, true},  {21, true},  {44, true},                // V-Z
    {26, false}, {43, false}, {27, false}, {7, true},   {12, true},  {41, false},  // [ \ ] ^ _ `
    {30, false}, {48, false}, {46, false}, {32, false}, {18, false}, {33, false},
    {34, false},  // a-g
    {35, false}, {23, false}, {36, false}, {37, false}, {38, false}, {50, false},
    {49, false},  // h-n
    {24, false}, {25, false}, {16, false}, {19, false}, {31, false}, {20, false},
    {22, false},                                                      // o-u
    {47, false}, {17, false}, {45, false}, {21, false}, {44, false},  // v-z
    {26, true},  {43, true},  {27, true},  {41, true},                // { | } ~
}};

// The cast matters: tolower is undefined for negative values, which a plain char above 127 can
// have.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// `rest` is set only on a match. A string shorter than the prefix simply compares unequal.
bool starts_with(const std::string& s, const char* prefix, std::string& rest) {
    std::string p(prefix);
    if (s.compare(0, p.size(), p) != 0) return false;
    rest = s.substr(p.size());
    return true;
}

}  // namespace

// 0 doubles as "not a letter", which key_from_name relies on when it tests the result.
uint8_t letter_scan_code(char letter) {
    int c = std::toupper(static_cast<unsigned char>(letter));
    return c >= 'A' && c <= 'Z' ? kLetterScan[c - 'A'] : 0;
}

KeyEvent key_for_char(uint8_t c) {
    if (c >= 32 && c <= 126) {
        const CharKey& k = kCharKeys[c - 32];
        // The cast keeps both arms uint8_t; a plain 0 would make the result an int, which the
        // braces reject as narrowing.
        return KeyEvent{c, k.scan, k.shift ? kb1::left_shift : uint8_t(0)};
    }
    switch (c) {
    case 8: return KeyEvent{8, 14, 0};
    case 9: return KeyEvent{9, 15, 0};
    case 13: return KeyEvent{13, 28, 0};
    case 27: return KeyEvent{27, 1, 0};
    default: return KeyEvent{c, 0, 0};
    }
}

bool key_from_name(std::string_view name, KeyEvent& key) {
    // Done before lower-casing so that "A" keeps its case and gets Shift. This also succeeds for
    // characters with scan code 0.
    if (name.size() == 1) {
        key = key_for_char(static_cast<uint8_t>(name[0]));
        return true;
    }
    std::string n = lower(name);
    for (const Named& k : kNamed) {
        if (n == k.name) {
            key = KeyEvent{k.ch, k.scan, k.shift};
            return true;
        }
    }
    std::string rest;
    // The length limit and the digit check together mean stoi always gets one or two digits, so it
    // cannot throw.
    if (n.size() >= 2 && n[0] == 'f' && n.find_first_not_of("0123456789", 1) == std::string::npos &&
        n.size() <= 3) {
        int f = std::stoi(n.substr(1));
        if (f >= 1 && f <= 10) {
            // F1 gives 59 and F10 gives 68.
            key = KeyEvent{0, uint8_t(58 + f), 0};
            return true;
        }
        return false;
    }
    // Shift, Ctrl and Alt with a function key: scan codes 84, 94 and 104 on.
    struct FunctionBase {
        const char* prefix;
        uint8_t base, shift;
    };
    for (const FunctionBase& f : {FunctionBase{"shift+", 84, S}, FunctionBase{"ctrl+", 94, C},
                                  FunctionBase{"alt+", 104, kb1::alt}}) {
        KeyEvent plain;
        // The part after the prefix is resolved by a recursive call into `plain`, leaving `key`
        // alone if that fails. Requiring two characters leaves "ctrl+f" to the letter rule below.
        if (starts_with(n, f.prefix, rest) && rest.size() >= 2 && rest[0] == 'f' &&
            key_from_name(rest, plain) && plain.ch == 0) {
            // Subtracting 59, the code of F1, leaves the offset: Ctrl+F3 is 94 + 61 - 59 = 96.
            key = KeyEvent{0, uint8_t(f.base + plain.scan - 59), f.shift};
            return true;
        }
    }
    // Alt with the digit row and - =: scan codes 120-131.
    constexpr std::string_view kAltRow = "1234567890-=";
    if (starts_with(n, "alt+", rest) && rest.size() == 1 &&
        kAltRow.find(rest[0]) != std::string_view::npos) {
        // The position in the row is the offset: '1' gives 120, '0' gives 129 and '=' gives 131.
        key = KeyEvent{0, uint8_t(120 + kAltRow.find(rest[0])), kb1::alt};
        return true;
    }
    if (starts_with(n, "ctrl+", rest) && rest.size() == 1 && letter_scan_code(rest[0])) {
        // The name is already lower case, so 'a' to 'z' become control codes 1 to 26: "Ctrl+C"
        // gives character 3 with scan code 46.
        key = KeyEvent{uint8_t(rest[0] - 'a' + 1), letter_scan_code(rest[0]), kb1::ctrl};
        return true;
    }
    if (starts_with(n, "alt+", rest) && rest.size() == 1 && letter_scan_code(rest[0])) {
        key = KeyEvent{0, letter_scan_code(rest[0]), kb1::alt};
        return true;
    }
    return false;
}

}  // namespace platform
