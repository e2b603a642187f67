// The terminal key decoder: every key of the PC key table from the bytes
// that xterm and tmux send, the other terminals' forms, and the edges
// (lone ESC, unfinished and unknown sequences, UTF-8).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminfo.h"

using namespace platform;
using namespace platform::term;

namespace {

// Feeds raw byte strings to decode_keys and compares the key events, the count of bytes consumed
// and the paste state that come back. The tables hold single-key cases that expect_one checks,
// while the later tests call the decoder directly where several keys, a wait or a paste matter.
// The second argument says whether the wait for more bytes is over: with false an unfinished tail
// stays unconsumed, with true it has to be settled. These three masks go into the expected shift
// field and appear in show() text as 2, 4 and 8.
constexpr uint8_t S = kb1::left_shift, C = kb1::ctrl, A = kb1::alt;

// One input and the single event it must give. The key's values stand in the order character, scan
// code, shift state; the character is a code page 437 position, and 0 where the key gives none, so
// Up is {0, 72, 0}.
struct Case {
    const char* what;
    // A std::string rather than a char pointer, so that the lone NUL byte of Ctrl+Space keeps its
    // length of 1.
    std::string bytes;
    KeyEvent key;
};

// Prints the fields as decimal numbers, so control characters stay readable in a failure: Enter
// gives {13,28,0}.
std::string show(const KeyEvent& k) {
    return "{" + std::to_string(k.ch) + "," + std::to_string(k.scan) + "," +
           std::to_string(k.shift) + "}";
}

// Joins the events with nothing between them, so one string comparison checks their count, order
// and fields together; no keys give an empty string.
std::string show(const std::vector<KeyEvent>& ks) {
    std::string s;
    for (const KeyEvent& k : ks) s += show(k);
    return s;
}

// The bytes must give exactly one key and be used up whole. A terminfo table can be passed in
// extra; without one the decoder's own rules are tested.
void expect_one(const Case& c, const KeyTable& extra = {}) {
    // True means no more bytes are coming. The tables rely on it: a lone ESC becomes Esc and ESC [
    // becomes Alt+[ only once the wait is over.
    Decoded d = decode_keys(c.bytes, true, extra);
    // ASSERT guards the keys[0] below and leaves only this helper, so the caller's loop goes on to
    // its next case.
    ASSERT_EQ(d.keys.size(), 1u) << c.what << ": " << show(d.keys);
    EXPECT_EQ(show(d.keys[0]), show(c.key)) << c.what;
    // Catches a decoder that finds the right key but leaves part of its sequence behind, to be
    // read as typed text next time.
    EXPECT_EQ(d.consumed, c.bytes.size()) << c.what;
}

// Sequences as xterm sends them (normal cursor mode, metaSendsEscape on)
// and tmux 3.3 (TERM=tmux-256color) passes them to the program.
const std::vector<Case> kXtermAndTmux = {
    {"Enter", "\r", {13, 28, 0}},
    {"Esc", "\x1b", {27, 1, 0}},
    {"Backspace (DEL)", "\x7f", {8, 14, 0}},
    {"Backspace (^H)", "\x08", {8, 14, 0}},
    {"Tab", "\t", {9, 15, 0}},
    {"Ctrl+J", "\n", {10, 36, C}},
    {"Ctrl+Enter (modifyOtherKeys)", "\x1b[27;5;13~", {10, 28, C}},
    {"Ctrl+Enter (CSI-u)", "\x1b[13;5u", {10, 28, C}},
    {"Ctrl+U", "\x15", {21, 22, C}},
    {"Ctrl+C", "\x03", {3, 46, C}},
    {"Up", "\x1b[A", {0, 72, 0}},
    {"Down", "\x1b[B", {0, 80, 0}},
    {"Left", "\x1b[D", {0, 75, 0}},
    {"Right", "\x1b[C", {0, 77, 0}},
    {"Up (application mode)", "\x1bOA", {0, 72, 0}},
    {"Down (application mode)", "\x1bOB", {0, 80, 0}},
    {"Left (application mode)", "\x1bOD", {0, 75, 0}},
    {"Right (application mode)", "\x1bOC", {0, 77, 0}},
    {"Home (xterm)", "\x1b[H", {0, 71, 0}},
    {"End (xterm)", "\x1b[F", {0, 79, 0}},
    {"Home (xterm application)", "\x1bOH", {0, 71, 0}},
    {"End (xterm application)", "\x1bOF", {0, 79, 0}},
    {"Home (tmux)", "\x1b[1~", {0, 71, 0}},
    {"End (tmux)", "\x1b[4~", {0, 79, 0}},
    {"PgUp", "\x1b[5~", {0, 73, 0}},
    {"PgDn", "\x1b[6~", {0, 81, 0}},
    {"Ins", "\x1b[2~", {0, 82, 0}},
    {"Del", "\x1b[3~", {0, 83, 0}},
    {"Ctrl+Home", "\x1b[1;5H", {0, 119, C}},
    {"Ctrl+End", "\x1b[1;5F", {0, 117, C}},
    {"Ctrl+PgUp", "\x1b[5;5~", {0, 132, C}},
    {"Ctrl+PgDn", "\x1b[6;5~", {0, 118, C}},
    {"Ctrl+Left", "\x1b[1;5D", {0, 115, C}},
    {"Ctrl+Right", "\x1b[1;5C", {0, 116, C}},
    {"Alt+H", "\x1bh", {0, 35, A}},
    {"Alt+Shift+H", "\x1bH", {0, 35, A | S}},
    {"Alt+X", "\x1bx", {0, 45, A}},
    {"F1", "\x1bOP", {0, 59, 0}},
    {"F2", "\x1bOQ", {0, 60, 0}},
    {"F3", "\x1bOR", {0, 61, 0}},
    {"F4", "\x1bOS", {0, 62, 0}},
    {"F5", "\x1b[15~", {0, 63, 0}},
    {"F6", "\x1b[17~", {0, 64, 0}},
    {"F7", "\x1b[18~", {0, 65, 0}},
    {"F8", "\x1b[19~", {0, 66, 0}},
    {"F9", "\x1b[20~", {0, 67, 0}},
    {"F10", "\x1b[21~", {0, 68, 0}},
    {"F11", "\x1b[23~", {0, 133, 0}},
    {"F12", "\x1b[24~", {0, 134, 0}},
    {"Shift+F1", "\x1b[1;2P", {0, 84, S}},
    {"Ctrl+F1", "\x1b[1;5P", {0, 94, C}},
    {"Alt+F1", "\x1b[1;3P", {0, 104, A}},
    {"Shift+F10", "\x1b[21;2~", {0, 93, S}},
    {"Shift+Right", "\x1b[1;2C", {'6', 77, S}},
    {"Shift+Down", "\x1b[1;2B", {'2', 80, S}},
    {"Shift+Left", "\x1b[1;2D", {'4', 75, S}},
    {"Shift+Up", "\x1b[1;2A", {'8', 72, S}},
    {"Shift+Home", "\x1b[1;2H", {'7', 71, S}},
    {"Shift+End", "\x1b[1;2F", {'1', 79, S}},
    {"Shift+PgUp", "\x1b[5;2~", {'9', 73, S}},
    {"Shift+PgDn", "\x1b[6;2~", {'3', 81, S}},
    {"Shift+Del", "\x1b[3;2~", {'.', 83, S}},
    {"Shift+Ins", "\x1b[2;2~", {'0', 82, S}},
    {"keypad 5, Num Lock off", "\x1bOE", {0, 76, 0}},
    {"keypad 5 (CSI form)", "\x1b[E", {0, 76, 0}},
    {"Shift+keypad 5", "\x1b[1;2E", {'5', 76, S}},
    {"Shift+Tab", "\x1b[Z", {0, 15, S}},
    {"Ctrl+Up", "\x1b[1;5A", {0, 141, C}},
    {"Ctrl+Down", "\x1b[1;5B", {0, 145, C}},
    {"letter", "a", {'a', 30, 0}},
    {"capital", "Q", {'Q', 16, S}},
    {"digit", "6", {'6', 7, 0}},
    {"space", " ", {' ', 57, 0}},
    {"symbol", "!", {'!', 2, S}},
};

// The stand-ins for keys that terminals keep for themselves.
const std::vector<Case> kAlternatives = {
    {"Alt+Ins = Shift+Ins", "\x1b[2;3~", {'0', 82, S}},
    {"Alt+Del = Shift+Del", "\x1b[3;3~", {'.', 83, S}},
    {"Alt+Right = Shift+Right", "\x1b[1;3C", {'6', 77, S}},
    {"Alt+Down = Shift+Down", "\x1b[1;3B", {'2', 80, S}},
    {"Alt+keypad 5 = Shift+keypad 5", "\x1b[1;3E", {'5', 76, S}},
    {"Alt+PgUp = Ctrl+PgUp", "\x1b[5;3~", {0, 132, C}},
    {"Alt+PgDn = Ctrl+PgDn", "\x1b[6;3~", {0, 118, C}},
};

// Other terminals' forms: the Linux console, rxvt, VT220, kitty's CSI-u.
const std::vector<Case> kOthers = {
    {"Linux F1", "\x1b[[A", {0, 59, 0}},
    {"Linux F5", "\x1b[[E", {0, 63, 0}},
    {"rxvt Home", "\x1b[7~", {0, 71, 0}},
    {"rxvt End", "\x1b[8~", {0, 79, 0}},
    {"rxvt Ctrl+Home", "\x1b[7^", {0, 119, C}},
    {"rxvt Ctrl+PgUp", "\x1b[5^", {0, 132, C}},
    {"rxvt Shift+Del", "\x1b[3$", {'.', 83, S}},
    {"rxvt Shift+Right", "\x1b[c", {'6', 77, S}},
    {"rxvt Ctrl+Left", "\x1bOd", {0, 115, C}},
    {"rxvt Alt+Up", "\x1b\x1b[A", {'8', 72, S}},
    {"VT220 F1", "\x1b[11~", {0, 59, 0}},
    {"SS3 with modifier", "\x1bO5P", {0, 94, C}},
    {"keypad digit", "\x1bOr", {'2', 80, 0}},
    {"keypad Enter", "\x1bOM", {13, 28, 0}},
    {"keypad minus", "\x1bOm", {'-', 74, 0}},
    {"CSI-u Ctrl+a", "\x1b[97;5u", {1, 30, C}},
    {"CSI-u Alt+h", "\x1b[104;3u", {0, 35, A}},
    {"CSI-u Esc", "\x1b[27u", {27, 1, 0}},
    {"CSI-u Shift+Tab", "\x1b[9;2u", {0, 15, S}},
    {"modifyOtherKeys Ctrl+Alt+H", "\x1b[27;7;104~", {8, 35, C | A}},
    {"Alt+Enter", "\x1b\r", {0, 28, A}},
    {"Alt+Backspace", "\x1b\x7f", {0, 14, A}},
    {"Alt+1",
     "\x1b"
     "1",
     {0, 120, A}},
    {"Alt+0",
     "\x1b"
     "0",
     {0, 129, A}},
    {"Alt+[ (after the wait)", "\x1b[", {0, 26, A}},
    {"Ctrl+Space", std::string(1, '\0'), {0, 3, C}},
    {"UTF-8 e acute", "\xc3\xa9", {0x82, 0, 0}},
    {"UTF-8 box corner", "\xe2\x94\x8c", {0xDA, 0, 0}},
    {"UTF-8 smiley", "\xe2\x98\xba", {0x01, 0, 0}},
};

}  // namespace

TEST(TerminalKeys, EveryKeyFromXtermAndTmux) {
    for (const Case& c : kXtermAndTmux) expect_one(c);
}

TEST(TerminalKeys, AlternativesForWithheldKeys) {
    for (const Case& c : kAlternatives) expect_one(c);
}

TEST(TerminalKeys, OtherTerminals) {
    for (const Case& c : kOthers) expect_one(c);
}

// ESC is both a key and the first byte of longer sequences, so the byte alone can't decide; only
// the end of the wait does.
TEST(TerminalKeys, LoneEscWaitsForTheTimeout) {
    Decoded early = decode_keys("\x1b", false);
    EXPECT_TRUE(early.keys.empty());
    // Zero consumed tells the caller to keep the ESC and offer it again with the bytes that
    // follow.
    EXPECT_EQ(early.consumed, 0u);
    Decoded late = decode_keys("\x1b", true);
    ASSERT_EQ(late.keys.size(), 1u);
    EXPECT_EQ(late.keys[0].ch, 27);
    // Two ESCs that came together are two Esc keys.
    Decoded two = decode_keys("\x1b\x1b", true);
    EXPECT_EQ(two.keys.size(), 2u);
}

// The same tail is held back while more may come, and settled afterwards.
TEST(TerminalKeys, UnfinishedSequencesWait) {
    // The last one, two ESCs, waits here though it is two Esc keys after the timeout: ESC ESC [ A
    // is Alt+Up in rxvt.
    for (std::string s : {"\x1b[", "\x1b[1;5", "\x1bO", "\xe2\x94", "\x1b\x1b"}) {
        // The leading x shows that a finished key is delivered at once and only the tail waits: 1
        // byte consumed, whatever the tail's length.
        Decoded d = decode_keys("x" + s, false);
        EXPECT_EQ(d.keys.size(), 1u) << s;
        EXPECT_EQ(d.consumed, 1u) << s;
    }
    // After the wait an unfinished parameter list is dropped.
    Decoded d = decode_keys("\x1b[1;5", true);
    EXPECT_TRUE(d.keys.empty());
    // All five bytes (ESC [ 1 ; 5) go, though no key came of them; otherwise they would be offered
    // again on each read.
    EXPECT_EQ(d.consumed, 5u);
}

TEST(TerminalKeys, UnknownSequencesAndRepliesAreSwallowedWhole) {
    struct Junk {
        const char* what;
        std::string bytes;
    };
    const Junk junk[] = {
        {"unknown tilde key", "\x1b[99~"},
        {"DA1 answer", "\x1b[?64;1;2;4c"},
        {"DECRQM answer", "\x1b[?1036;2$y"},
        {"focus in", "\x1b[I"},
        {"unknown final", "\x1b[5;5w"},
        {"intermediate byte", "\x1b[1 q"},
        {"unknown SS3", "\x1bOz"},
        {"kitty private key", "\x1b[57399u"},
        {"a character with no code page 437 position", "\xe2\x82\xac"},
        {"a broken UTF-8 byte", "\xff"},
    };
    for (const Junk& j : junk) {
        // The z after each sequence marks its end. If too little were swallowed, extra keys would
        // appear before it; if too much, z itself would be missing.
        Decoded d = decode_keys(j.bytes + "z", true);
        ASSERT_EQ(d.keys.size(), 1u) << j.what << ": " << show(d.keys);
        EXPECT_EQ(d.keys[0].ch, 'z') << j.what;
        // The extra 1 is the z: the three-byte UTF-8 character gives 4, the broken byte 2.
        EXPECT_EQ(d.consumed, j.bytes.size() + 1) << j.what;
    }
}

// With the wait still open, complete sequences are delivered without delay. That includes the CR,
// which is held back only inside a paste.
TEST(TerminalKeys, ManyKeysInOneRead) {
    Decoded d = decode_keys("ab\x1b[A\x1b[1;5C\r\x1bh", false);
    EXPECT_EQ(show(d.keys), "{97,30,0}{98,48,0}{0,72,0}{0,116,4}{13,28,0}{0,35,8}");
}

// Typed and pasted keys come back in separate lists, so the order between the two is not kept: a,
// pasted b, a gives typed "aa" and pasted "b".
TEST(TerminalKeys, BracketedPastesAreTextApartFromTypedKeys) {
    struct Paste {
        const char* what;
        std::string bytes;
        // A paste may span several reads, so the state goes in as an argument and comes back in
        // Decoded for the next call.
        bool pasting;        // decoding starts inside a paste
        std::string typed;   // show() of the typed keys
        std::string pasted;  // show() of the pasted keys
        bool pasting_after;  // the bytes end inside a paste
    };
    const std::string a = "{97,30,0}", b = "{98,48,0}", enter = "{13,28,0}", up = "{0,72,0}";
    // Inside a paste LF is Enter, although typed it is Ctrl+J. An ESC there gives no key itself,
    // and the rest, such as [ and A, arrives as characters.
    const Paste pastes[] = {
        {"text between typed keys", "a\x1b[200~b\x1b[201~a", false, a + a, b, false},
        {"CR, LF and CR LF are one Enter each", "\x1b[200~a\rb\nb\r\na\x1b[201~", false, "",
         a + enter + b + enter + b + enter + a, false},
        {"an ESC and what follows it are text", "\x1b[200~\x1b[Ab\x1b[201~", false, "",
         "{91,26,0}{65,30,2}" + b, false},
        {"a paste not ended yet", "\x1b[200~ab", false, "", a + b, true},
        {"the end of a paste begun before", "b\x1b[201~\x1b[A", true, up, b, false},
        {"a tab and code page 437 text", "\x1b[200~\t\xc3\xa9\x1b[201~", false, "",
         "{9,15,0}{130,0,0}", false},
        {"an empty paste", "\x1b[200~\x1b[201~a", false, a, "", false},
    };
    for (const Paste& p : pastes) {
        Decoded d = decode_keys(p.bytes, true, {}, p.pasting);
        EXPECT_EQ(show(d.keys), p.typed) << p.what;
        EXPECT_EQ(show(d.pasted), p.pasted) << p.what;
        EXPECT_EQ(d.pasting, p.pasting_after) << p.what;
        // The paste markers count as consumed though they yield no key; the empty paste shows this
        // with 12 marker bytes and one typed a.
        EXPECT_EQ(d.consumed, p.bytes.size()) << p.what;
    }
    // Unfinished markers and a CR that may have its LF to come wait.
    for (std::string s : {"\x1b[20", "\x1b[200"}) {
        Decoded d = decode_keys("a" + s, false);
        EXPECT_EQ(d.consumed, 1u) << s;
    }
    // The first tail could still become the end marker. The CR could be half of a CR LF, and
    // taking it now would make two Enters of one line end.
    for (std::string s : {"\x1b[201", "\r"}) {
        Decoded d = decode_keys("a" + s, false, {}, true);
        EXPECT_EQ(d.consumed, 1u) << s;
        EXPECT_EQ(show(d.pasted), a) << s;
        // A partial end marker must not end the paste, or the following text would count as typed.
        EXPECT_TRUE(d.pasting) << s;
    }
}

TEST(TerminalKeys, TerminfoStringsComeFirst) {
    TermCaps caps;
    caps.found = true;
    // In the usual CSI form ~ already ends a sequence, so the table must be tried first, or the H
    // would be left over as a letter. The same holds for the second z below.
    caps.strings["khome"] = "\x1b[~H";  // an odd terminal's Home
    caps.strings["kRIT5"] = "\x1b[zz";  // and Ctrl+Right
    caps.strings["kf1"] = "\x1bOP";
    caps.strings["kbs"] = "\x7f";  // not an escape sequence: left to the decoder
    KeyTable table = terminfo_keys(caps);
    // Four strings go in and three come out, as kbs is not taken into the table.
    EXPECT_EQ(table.size(), 3u);
    expect_one({"terminfo Home", "\x1b[~H", {0, 71, 0}}, table);
    expect_one({"terminfo Ctrl+Right", "\x1b[zz", {0, 116, C}}, table);
    expect_one({"terminfo F1", "\x1bOP", {0, 59, 0}}, table);
    // A prefix of a table string waits for the rest.
    EXPECT_EQ(decode_keys("\x1b[z", false, table).consumed, 0u);
}

// Each entry's own strings are decoded with the table built from that same entry, so the expected
// keys hold however the terminals differ in their bytes.
TEST(TerminalKeys, RealTerminfoEntriesDecode) {
    // The installed entries of the terminals this runs in most.
    for (const char* name :
         {"xterm-256color", "tmux-256color", "screen-256color", "linux", "rxvt-unicode"}) {
        TermCaps caps = read_terminfo(name);
        // Which entries are installed depends on the system, so a missing one is passed over, as
        // is a capability that an entry lacks.
        if (!caps.found) continue;
        KeyTable table = terminfo_keys(caps);
        std::string home = caps.get("khome");
        if (!home.empty()) expect_one({name, home, {0, 71, 0}}, table);
        std::string f1 = caps.get("kf1");
        if (!f1.empty()) expect_one({name, f1, {0, 59, 0}}, table);
        std::string del = caps.get("kdch1");
        if (!del.empty()) expect_one({name, del, {0, 83, 0}}, table);
    }
}
