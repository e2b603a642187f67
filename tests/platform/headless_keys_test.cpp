/*
 * Two translations from text to input are checked: key names and letters into key codes, and
 * script text into a list of commands. Both parsers report success as a bool and fill an output
 * argument, and the script parser also fills an error text. Each test starts from fresh outputs,
 * so the tests share no state.
 */
#include <gtest/gtest.h>

#include "platform/headless/script.h"
#include "platform/machine/key_names.h"

using namespace platform;

namespace {

// Short names for the modifier bits, so that the table's last column stays readable; 0 there means
// no modifier.
constexpr uint8_t S = kb1::left_shift, C = kb1::ctrl, A = kb1::alt;

TEST(KeyNames, TableOfNamedKeys) {
    struct Case {
        const char* name;
        uint8_t ch, scan, shift;
    };
    // A key without a character has ch 0 and is known by its scan code alone. Both fields matter:
    // Ctrl+Enter and Ctrl+J give the same ch 10 and differ only in scan, 28 against 36. Ctrl with
    // a letter gives its place in the alphabet, so U, the 21st, gives 21. Ctrl with Home gives
    // scan 119, not Home's own 71, while Shift with Right keeps 77 and adds the digit 6.
    const Case cases[] = {
        {"Enter", 13, 28, 0},
        {"esc", 27, 1, 0},
        {"Backspace", 8, 14, 0},
        {"Tab", 9, 15, 0},
        {"Up", 0, 72, 0},
        {"Down", 0, 80, 0},
        {"Left", 0, 75, 0},
        {"Right", 0, 77, 0},
        {"Home", 0, 71, 0},
        {"End", 0, 79, 0},
        {"PgUp", 0, 73, 0},
        {"PgDn", 0, 81, 0},
        {"Ins", 0, 82, 0},
        {"Del", 0, 83, 0},
        {"Ctrl+Home", 0, 119, C},
        {"Ctrl+End", 0, 117, C},
        {"Ctrl+PgUp", 0, 132, C},
        {"Ctrl+PgDn", 0, 118, C},
        {"Ctrl+Left", 0, 115, C},
        {"Ctrl+Right", 0, 116, C},
        {"Ctrl+Enter", 10, 28, C},
        {"Ctrl+J", 10, 36, C},
        {"Ctrl+U", 21, 22, C},
        {"Ctrl+C", 3, 46, C},
        {"ctrl+a", 1, 30, C},
        {"Alt+H", 0, 35, A},
        {"Alt+q", 0, 16, A},
        {"Alt+M", 0, 50, A},
        {"F1", 0, 59, 0},
        {"F10", 0, 68, 0},
        {"Shift+Right", '6', 77, S},
        {"Shift+Down", '2', 80, S},
        {"Shift+Del", '.', 83, S},
        {"Shift+Ins", '0', 82, S},
        {"Shift+Keypad5", '5', 76, S},
        {"a", 'a', 30, 0},
        {"A", 'A', 30, S},
        {"5", '5', 6, 0},
        {"?", '?', 53, S},
        {" ", ' ', 57, 0},
        {"Space", ' ', 57, 0},
        {"/", '/', 53, 0},
    };
    for (const Case& c : cases) {
        KeyEvent k;
        ASSERT_TRUE(key_from_name(c.name, k)) << c.name;
        EXPECT_EQ(k.ch, c.ch) << c.name;
        EXPECT_EQ(k.scan, c.scan) << c.name;
        EXPECT_EQ(k.shift, c.shift) << c.name;
    }
    // Near misses must fail whole: a number outside the function keys, a modifier with no key
    // after it, a valid name with a letter too many.
    for (const char* bad : {"F11", "F0", "Ctrl+1", "Alt+", "Enterx", "", "Shift+Q"}) {
        KeyEvent k;
        EXPECT_FALSE(key_from_name(bad, k)) << bad;
    }
}

TEST(KeyNames, LetterScanCodes) {
    const char* row = "QWERTYUIOP";
    // Codes rise by one along a keyboard row, so E, third in its row, is 16 + 2 = 18. The rows mix
    // upper and lower case because both must give the same code.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(letter_scan_code(row[i]), 16 + i);
    const char* home = "asdfghjkl";
    for (int i = 0; i < 9; ++i) EXPECT_EQ(letter_scan_code(home[i]), 30 + i);
    const char* low = "ZXCVBNM";
    for (int i = 0; i < 7; ++i) EXPECT_EQ(letter_scan_code(low[i]), 44 + i);
    EXPECT_EQ(letter_scan_code('1'), 0);
}

TEST(Script, ParsesEveryCommand) {
    const char* text =
        "# a comment\n"
        "\n"
        "key Enter            # trailing comment\n"
        "key \"hi\"\n"
        "type Hello, world # done\n"
        "type a#b\n"
        "wait 3.5\r\n"
        "shot first\n"
        "expect 3 10 Main Menu\n"
        "expect 25 80 \"\\\"\"\n"
        "key \xC3\xA9\n"
        "type \"  # \"\n";
    std::vector<ScriptCommand> s;
    std::string error;
    ASSERT_TRUE(parse_script(text, s, error)) << error;
    ASSERT_EQ(s.size(), 10u);
    EXPECT_EQ(s[0].kind, ScriptCommand::Kind::keys);
    EXPECT_EQ(s[0].line, 3);
    ASSERT_EQ(s[0].keys.size(), 1u);
    EXPECT_EQ(s[0].keys[0].ch, 13);
    ASSERT_EQ(s[1].keys.size(), 2u);
    EXPECT_EQ(s[1].keys[1].ch, 'i');
    // The text ends before the blank in front of the comment sign, leaving 12 keys. A # inside a
    // word, or inside quotes, is text: a#b gives 3 keys and the quoted string 4.
    ASSERT_EQ(s[2].keys.size(), 12u);
    EXPECT_EQ(s[2].keys[0].ch, 'H');
    EXPECT_EQ(s[2].keys[0].shift, S);
    EXPECT_EQ(s[2].keys[5].ch, ',');
    EXPECT_EQ(s[2].keys[11].ch, 'd');
    EXPECT_EQ(s[3].keys.size(), 3u);
    EXPECT_EQ(s[4].kind, ScriptCommand::Kind::wait);
    EXPECT_DOUBLE_EQ(s[4].seconds, 3.5);
    EXPECT_EQ(s[5].kind, ScriptCommand::Kind::shot);
    EXPECT_EQ(s[5].name, "first");
    EXPECT_EQ(s[6].kind, ScriptCommand::Kind::expect);
    EXPECT_EQ(s[6].row, 3);
    EXPECT_EQ(s[6].col, 10);
    EXPECT_EQ(s[6].text, U"Main Menu");
    EXPECT_EQ(s[7].text, U"\"");
    ASSERT_EQ(s[8].keys.size(), 1u);
    EXPECT_EQ(s[8].keys[0].ch, 0x82);  // é in code page 437
    EXPECT_EQ(s[9].keys.size(), 4u);
}

TEST(Script, RejectsBadLinesNamingThem) {
    struct Case {
        const char* text;
        const char* says;
    };
    // The last column is a part of the message, not the whole. For "expect 25 80 ab" the a fits in
    // the last cell and the b would need column 81.
    const Case cases[] = {
        {"key Enter\nkey Nope\n", "line 2: unknown key name"},
        {"jump 3", "unknown command"},
        {"wait", "wait needs"},
        {"wait -1", "wait needs"},
        {"wait 2s", "wait needs"},
        {"expect 0 1 x", "row (1-25)"},
        {"expect 1 81 x", "column (1-80)"},
        {"expect 1 1", "expect needs a text"},
        {"expect 25 80 ab", "past the end"},
        {"type", "type needs a text"},
        {"key \"open", "closing quote"},
        {"key", "key needs"},
        {"shot", "shot needs a name"},
        {"shot mid at -1", "shot ... at needs"},
        {"type \xE2\x82\xAC", "U+20AC"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptCommand> s;
        std::string error;
        EXPECT_FALSE(parse_script(c.text, s, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    }
}

}  // namespace
