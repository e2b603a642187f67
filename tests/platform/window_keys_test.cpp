/*
 * Checks how SDL key events become PC keystrokes, each a character, a scan code and shift bits.
 * translate_key judges a key press by itself and may leave the character to the text event that
 * follows; translate_text turns that text into code page 437. KeyInput joins the two: a press
 * comes first, then its text if there is any, flush() settles a press still waiting, and take()
 * hands over the finished keys and empties the queue.
 */
#include "platform/window/window_keys.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A `ch` of 0 marks a key known only by its scan code, such as Up with 72. The scan code also
// separates keys with equal characters: Ctrl+J and Ctrl+Enter both give 10, with scan codes 36 and
// 28.
struct KeyCase {
    const char* name;
    SDL_Keycode sym;
    uint16_t mod;
    uint8_t ch, scan, shift;
};

constexpr uint16_t kNone = KMOD_NONE;
constexpr uint8_t kL = kb1::left_shift, kR = kb1::right_shift, kC = kb1::ctrl, kA = kb1::alt;

// Every key of the PC keyboard table, as SDL reports it.
const KeyCase kKeys[] = {
    {"Enter", SDLK_RETURN, kNone, 13, 28, 0},
    {"keypad Enter", SDLK_KP_ENTER, kNone, 13, 28, 0},
    {"Esc", SDLK_ESCAPE, kNone, 27, 1, 0},
    {"Backspace", SDLK_BACKSPACE, kNone, 8, 14, 0},
    {"Tab", SDLK_TAB, kNone, 9, 15, 0},
    {"Shift+Tab", SDLK_TAB, KMOD_LSHIFT, 0, 15, kL},
    {"Ctrl+J", SDLK_j, KMOD_LCTRL, 10, 36, kC},
    {"Ctrl+Enter", SDLK_RETURN, KMOD_RCTRL, 10, 28, kC},
    {"Ctrl+U", SDLK_u, KMOD_LCTRL, 21, 22, kC},
    {"Ctrl+C", SDLK_c, KMOD_LCTRL, 3, 46, kC},
    {"Up", SDLK_UP, kNone, 0, 72, 0},
    {"Down", SDLK_DOWN, kNone, 0, 80, 0},
    {"Left", SDLK_LEFT, kNone, 0, 75, 0},
    {"Right", SDLK_RIGHT, kNone, 0, 77, 0},
    {"Home", SDLK_HOME, kNone, 0, 71, 0},
    {"End", SDLK_END, kNone, 0, 79, 0},
    {"PgUp", SDLK_PAGEUP, kNone, 0, 73, 0},
    {"PgDn", SDLK_PAGEDOWN, kNone, 0, 81, 0},
    {"Ins", SDLK_INSERT, kNone, 0, 82, 0},
    {"Del", SDLK_DELETE, kNone, 0, 83, 0},
    {"Ctrl+Home", SDLK_HOME, KMOD_LCTRL, 0, 119, kC},
    {"Ctrl+End", SDLK_END, KMOD_LCTRL, 0, 117, kC},
    {"Ctrl+PgUp", SDLK_PAGEUP, KMOD_LCTRL, 0, 132, kC},
    {"Ctrl+PgDn", SDLK_PAGEDOWN, KMOD_LCTRL, 0, 118, kC},
    {"Ctrl+Left", SDLK_LEFT, KMOD_LCTRL, 0, 115, kC},
    {"Ctrl+Right", SDLK_RIGHT, KMOD_RCTRL, 0, 116, kC},
    {"Alt+H", SDLK_h, KMOD_LALT, 0, 35, kA},
    {"Alt+Q", SDLK_q, KMOD_LALT, 0, 16, kA},
    {"Alt+M", SDLK_m, KMOD_LALT, 0, 50, kA},
    {"Alt+1", SDLK_1, KMOD_LALT, 0, 120, kA},
    {"F1", SDLK_F1, kNone, 0, 59, 0},
    {"F2", SDLK_F2, kNone, 0, 60, 0},
    {"F5", SDLK_F5, kNone, 0, 63, 0},
    {"F9", SDLK_F9, kNone, 0, 67, 0},
    {"F10", SDLK_F10, kNone, 0, 68, 0},
    {"Shift+F1", SDLK_F1, KMOD_LSHIFT, 0, 84, kL},
    {"Shift+Right", SDLK_RIGHT, KMOD_LSHIFT, '6', 77, kL},
    {"Shift+Down", SDLK_DOWN, KMOD_RSHIFT, '2', 80, kR},
    {"Shift+Del", SDLK_DELETE, KMOD_LSHIFT, '.', 83, kL},
    {"Shift+Ins", SDLK_INSERT, KMOD_LSHIFT, '0', 82, kL},
    {"Shift+Left", SDLK_LEFT, KMOD_LSHIFT, '4', 75, kL},
    {"Shift+keypad 5", SDLK_KP_5, KMOD_LSHIFT, '5', 76, kL},
    {"keypad 6, Num Lock off", SDLK_KP_6, kNone, 0, 77, 0},
    {"keypad 6, Num Lock on", SDLK_KP_6, KMOD_NUM, '6', 77, 0},
    {"Shift+keypad 6, Num Lock on", SDLK_KP_6, KMOD_NUM | KMOD_LSHIFT, 0, 77, kL},
    {"Shift+keypad 2", SDLK_KP_2, KMOD_LSHIFT, '2', 80, kL},
    {"keypad . (Del)", SDLK_KP_PERIOD, kNone, 0, 83, 0},
    {"Shift+keypad . ", SDLK_KP_PERIOD, KMOD_LSHIFT, '.', 83, kL},
    {"Shift+keypad 0", SDLK_KP_0, KMOD_LSHIFT, '0', 82, kL},
    {"keypad 0, Num Lock on", SDLK_KP_0, KMOD_NUM, '0', 82, 0},
    {"Ctrl+keypad 7", SDLK_KP_7, KMOD_LCTRL | KMOD_NUM, 0, 119, kC},
    {"keypad +", SDLK_KP_PLUS, kNone, '+', 78, 0},
    {"keypad -", SDLK_KP_MINUS, kNone, '-', 74, 0},
};

}  // namespace

TEST(WindowKeys, EveryPcKeyTranslates) {
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(c.name);
        // On the keypad Shift and Num Lock cancel each other: keypad 6 gives '6' with either one,
        // and the cursor key with both or neither. The scan code is 77 in all four cases.
        KeyPress p = translate_key(c.sym, c.mod);
        ASSERT_EQ(p.action, KeyAction::key);
        EXPECT_EQ(p.key.ch, c.ch);
        EXPECT_EQ(p.key.scan, c.scan);
        EXPECT_EQ(p.key.shift, c.shift);
    }
}

TEST(WindowKeys, PrintableKeysWaitForTheirText) {
    for (SDL_Keycode sym : {SDLK_a, SDLK_z, SDLK_1, SDLK_SPACE, SDLK_SLASH, SDLK_QUOTE}) {
        // The key symbol does not tell which character the host's layout produces, above all with
        // Shift, so the decision is left to the text event.
        EXPECT_EQ(translate_key(sym, KMOD_NONE).action, KeyAction::text) << sym;
        EXPECT_EQ(translate_key(sym, KMOD_LSHIFT).action, KeyAction::text) << sym;
    }
}

TEST(WindowKeys, KeysWithoutAPcCodeGiveNothing) {
    for (SDL_Keycode sym : {SDLK_LSHIFT, SDLK_RCTRL, SDLK_LALT, SDLK_CAPSLOCK, SDLK_NUMLOCKCLEAR,
                            SDLK_SCROLLLOCK, SDLK_LGUI, SDLK_KP_5, SDLK_PRINTSCREEN}) {
        // Keypad 5 is in this list only because Num Lock is off; with Shift it types '5' in the
        // table above.
        EXPECT_EQ(translate_key(sym, KMOD_NONE).action, KeyAction::none) << sym;
    }
}

TEST(WindowKeys, RightAltAloneMayBeAltGr) {
    KeyPress p = translate_key(SDLK_q, KMOD_RALT);
    // The result carries both readings: the Alt key with its scan code, and the plain letter to
    // compare with the text that may follow. With left Alt held as well there is no doubt, and it
    // is an ordinary key.
    EXPECT_EQ(p.action, KeyAction::alt_key);
    EXPECT_EQ(p.key.scan, 16);
    EXPECT_EQ(p.ch, 'q');
    EXPECT_EQ(translate_key(SDLK_q, KMOD_LALT | KMOD_RALT).action, KeyAction::key);
}

TEST(WindowKeys, TextBecomesCodePage437WithScanCodes) {
    // `chars` and `scans` run in parallel, one entry for each expected key. Characters without a
    // key of their own on the PC keyboard have scan code 0.
    struct {
        const char* text;
        uint16_t mod;
        std::vector<uint8_t> chars;
        std::vector<uint8_t> scans;
    } cases[] = {
        {"a", KMOD_NONE, {'a'}, {30}},
        {"A", KMOD_LSHIFT, {'A'}, {30}},
        {"A", KMOD_CAPS, {'a'}, {30}},  // the machine applies its own Caps Lock
        {"a", KMOD_CAPS | KMOD_LSHIFT, {'A'}, {30}},
        {"7", KMOD_NONE, {'7'}, {8}},
        {"?", KMOD_LSHIFT, {'?'}, {53}},
        {" ", KMOD_NONE, {' '}, {57}},
        {"\xC3\xA4", KMOD_NONE, {0x84}, {0}},      // a umlaut
        {"\xE2\x96\x88", KMOD_NONE, {0xDB}, {0}},  // full block
        {"\xE2\x82\xAC", KMOD_NONE, {}, {}},       // the euro sign has no position
        {"ab", KMOD_NONE, {'a', 'b'}, {30, 48}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<KeyEvent> keys = translate_text(c.text, c.mod);
        // Must stop on a wrong count, because the loop uses the index of `keys` in both expected
        // lists. For the euro sign all are empty and the loop does not run.
        ASSERT_EQ(keys.size(), c.chars.size());
        for (size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(keys[i].ch, c.chars[i]);
            EXPECT_EQ(keys[i].scan, c.scans[i]);
            EXPECT_EQ(keys[i].shift, shift_bits(c.mod));
        }
    }
}

TEST(WindowKeys, ShiftBitsFollowTheStatusByte) {
    EXPECT_EQ(shift_bits(KMOD_RSHIFT), kb1::right_shift);
    EXPECT_EQ(shift_bits(KMOD_LSHIFT), kb1::left_shift);
    EXPECT_EQ(shift_bits(KMOD_RCTRL), kb1::ctrl);
    // Caps Lock and Num Lock are states, not held shift keys, so they leave no bits here.
    EXPECT_EQ(shift_bits(KMOD_LALT | KMOD_CAPS | KMOD_NUM), kb1::alt);
}

TEST(WindowKeyInput, KeyPressSwallowsItsText) {
    KeyInput in;
    // The press alone already yields '6'. If its text were not dropped, the key would arrive
    // twice.
    in.key_down(SDLK_KP_6, KMOD_NUM);  // the host also sends the text "6"
    in.text("6");
    in.key_down(SDLK_b, KMOD_NONE);
    in.text("b");
    // Nothing may stay marked for dropping after this key, or the "c" below would be lost.
    in.key_down(SDLK_UP, KMOD_NONE);  // no text follows a cursor key
    in.key_down(SDLK_c, KMOD_NONE);
    in.text("c");
    in.flush();
    std::vector<KeyEvent> keys = in.take();
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].ch, '6');
    EXPECT_EQ(keys[1].ch, 'b');
    EXPECT_EQ(keys[2].scan, 72);
    EXPECT_EQ(keys[3].ch, 'c');
    // The first take() emptied the queue, so no key is delivered twice.
    EXPECT_TRUE(in.take().empty());
}

TEST(WindowKeyInput, AltKeysAndAltGrText) {
    KeyInput in;
    in.key_down(SDLK_h, KMOD_LALT);
    in.text("h");
    // The text equals the plain letter, so this counts as Alt+H and the text is dropped.
    in.key_down(SDLK_h, KMOD_RALT);  // right Alt on a US layout: same text
    in.text("h");
    // Here the text differs from 'q', so the text wins, and the Alt bit is removed because Alt
    // only helped to type the character.
    in.key_down(SDLK_q, KMOD_RALT);  // AltGr+Q on a German layout types @
    in.text("@");
    in.key_down(SDLK_x, KMOD_RALT);  // no text at all: Alt+X
    // Alt+X still waits for a text that might decide it; without flush() it would not come out.
    in.flush();
    std::vector<KeyEvent> keys = in.take();
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].ch, 0);
    EXPECT_EQ(keys[0].scan, 35);
    EXPECT_EQ(keys[1].scan, 35);
    EXPECT_EQ(keys[2].ch, '@');
    EXPECT_EQ(keys[2].shift & kb1::alt, 0);
    EXPECT_EQ(keys[3].ch, 0);
    EXPECT_EQ(keys[3].scan, 45);
}

TEST(WindowKeyInput, ControlCombinationsWithoutCodesTypeNothing) {
    KeyInput in;
    // Alt with the semicolon has no PC code, and its text must not slip through as a plain ';'.
    in.key_down(SDLK_SEMICOLON, KMOD_LALT);
    in.text(";");
    in.key_down(SDLK_LSHIFT, KMOD_LSHIFT);
    in.key_down(SDLK_a, KMOD_LSHIFT);
    in.text("A");
    in.flush();
    std::vector<KeyEvent> keys = in.take();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].ch, 'A');
    EXPECT_EQ(keys[0].shift, kb1::left_shift);
}
