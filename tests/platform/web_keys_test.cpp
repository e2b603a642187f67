// The browser's keyboard events as PC keys: the same codes the window's
// key table gives (window_keys_test.cpp) for the keys a browser reports.
#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A WebKey says only that Shift is down, not which one, so a shifted key is expected to carry the
// left_shift bit.
constexpr uint8_t kL = kb1::left_shift, kC = kb1::ctrl, kA = kb1::alt;

// The first five fields make up the browser event, the last three are the key expected from it. A
// ch of 0 means the key types no character and is known by its scan code alone; held is the whole
// modifier byte.
struct WebCase {
    const char* key;
    const char* code;
    bool shift, ctrl, alt;
    uint8_t ch, scan, held;
};

// A modifier can change the character, the scan code or both. Ctrl+J keeps scan 36 but gives 10,
// the low five bits of 'j' (0x6A & 0x1F). F1 moves from 59 to 84 with Shift, and Home from 71 to
// 119 with Ctrl. Shift with Right or Delete gives the keypad's '6' or '.' under the unchanged scan
// code. The accented letter has a character but scan 0.
const WebCase kKeys[] = {
    {"Enter", "Enter", false, false, false, 13, 28, 0},
    {"Escape", "Escape", false, false, false, 27, 1, 0},
    {"Backspace", "Backspace", false, false, false, 8, 14, 0},
    {"Tab", "Tab", false, false, false, 9, 15, 0},
    {"Tab", "Tab", true, false, false, 0, 15, kL},
    {"j", "KeyJ", false, true, false, 10, 36, kC},
    {"Enter", "Enter", false, true, false, 10, 28, kC},
    {"c", "KeyC", false, true, false, 3, 46, kC},
    {"ArrowUp", "ArrowUp", false, false, false, 0, 72, 0},
    {"ArrowDown", "ArrowDown", false, false, false, 0, 80, 0},
    {"ArrowLeft", "ArrowLeft", false, false, false, 0, 75, 0},
    {"ArrowRight", "ArrowRight", false, false, false, 0, 77, 0},
    {"Home", "Home", false, false, false, 0, 71, 0},
    {"End", "End", false, false, false, 0, 79, 0},
    {"PageUp", "PageUp", false, false, false, 0, 73, 0},
    {"PageDown", "PageDown", false, false, false, 0, 81, 0},
    {"Insert", "Insert", false, false, false, 0, 82, 0},
    {"Delete", "Delete", false, false, false, 0, 83, 0},
    {"Home", "Home", false, true, false, 0, 119, kC},
    {"PageDown", "PageDown", false, true, false, 0, 118, kC},
    {"ArrowRight", "ArrowRight", false, true, false, 0, 116, kC},
    {"h", "KeyH", false, false, true, 0, 35, kA},
    {"q", "KeyQ", false, false, true, 0, 16, kA},
    {"1", "Digit1", false, false, true, 0, 120, kA},
    {"F1", "F1", false, false, false, 0, 59, 0},
    {"F10", "F10", false, false, false, 0, 68, 0},
    {"F1", "F1", true, false, false, 0, 84, kL},
    {"F2", "F2", false, true, false, 0, 95, kC},
    {"F3", "F3", false, false, true, 0, 106, kA},
    {"ArrowRight", "ArrowRight", true, false, false, '6', 77, kL},
    {"Delete", "Delete", true, false, false, '.', 83, kL},
    {"a", "KeyA", false, false, false, 'a', 30, 0},
    {"A", "KeyA", true, false, false, 'A', 30, kL},
    {" ", "Space", false, false, false, ' ', 57, 0},
    {"?", "Slash", true, false, false, '?', 53, kL},
    {"\xc3\xa9", "KeyE", false, false, false, 0x82, 0, 0},  // e acute, code page 437's 82h
};

}  // namespace

TEST(WebKeys, PageKeysGiveThePcKeys) {
    for (const WebCase& c : kKeys) {
        SCOPED_TRACE(std::string(c.key) + " " + c.code);
        auto key = translate_web_key(
            WebKey{.key = c.key, .code = c.code, .shift = c.shift, .ctrl = c.ctrl, .alt = c.alt});
        // An empty result ends the whole test here, because the checks below dereference it; later
        // rows are then not tried.
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(key->ch, c.ch);
        EXPECT_EQ(key->scan, c.scan);
        EXPECT_EQ(key->shift, c.held);
    }
}

TEST(WebKeys, TheBrowsersCapsLockIsTakenOutOfLetters) {
    // The key is a capital although shift is left false, so only Caps Lock can have made it.
    // Passing on 'A' would let Caps Lock act twice.
    auto key = translate_web_key(WebKey{.key = "A", .code = "KeyA", .caps = true});
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->ch, 'a');  // the machine applies its own Caps Lock
}

TEST(WebKeys, KeysWithoutAPcCodeGiveNothing) {
    for (const char* k : {"Shift", "Control", "CapsLock", "Unidentified", "F11", "PrintScreen"})
        EXPECT_FALSE(translate_web_key(WebKey{.key = k, .code = k}).has_value()) << k;
    // A printable key can also have no PC code: Ctrl+1 gives nothing, while Alt+1 in the table
    // above gives scan 120.
    EXPECT_FALSE(translate_web_key(WebKey{.key = "1", .code = "Digit1", .ctrl = true}).has_value());
}

TEST(WebKeys, CtrlCIsTheBreakKeyWhateverTheLayout) {
    EXPECT_TRUE(is_break_key(WebKey{.key = "c", .code = "KeyC", .ctrl = true}));
    // The event types a "j" but comes from the KeyC position, and it still counts as the break
    // key.
    EXPECT_TRUE(is_break_key(WebKey{.key = "j", .code = "KeyC", .ctrl = true}));
    EXPECT_FALSE(is_break_key(WebKey{.key = "c", .code = "KeyC"}));
}
