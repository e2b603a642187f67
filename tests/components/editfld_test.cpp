/*
 * Runs the field editor EDITFLD on a simulated machine, with keys fed from scripts or pushed
 * directly, and checks what comes back and what is left on the screen. Most tests go through the
 * edit helper, which sets the insert toggle, starts the typist, calls EDITFLD and gathers its
 * output values in an Outcome. Tests that need a raw key event or a look at the cursor call
 * EDITFLD themselves. Each script has to contain a key that ends the input, because EDITFLD goes
 * on reading keys until it gets one. Positions, rows and columns passed to EDITFLD count from 1,
 * while the machine's cursor counts from 0.
 */
#include "components/editfld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/services.h"
#include "components/toolkit.h"
#include "platform/machine/machine.h"
#include "support/key_feeder.h"
#include "support/keys.h"
#include "support/test_machine.h"

using namespace components;
using platform::KeyEvent;
using platform::Machine;
using test_support::KeyFeeder;
using test_support::Typist;
using test_support::keys::kEnter;
using test_support::keys::kIns;

namespace {

// Differs from a blank on purpose: the results show whether a cell was never reached or holds a
// typed or passed-over blank.
constexpr char kFill = '_';

// What one call of EDITFLD gave back. The -1 values are not expected from a finished edit, so an
// output that was not set stands out.
struct Outcome {
    std::string result;
    int position = 0, shift = -1, scan = -1, character = -1;
    int beeps = 0;
    // Set when the editor wanted more keys than the script had, which means the expected key did
    // not end the input.
    bool ran_out = false;
};

// The defaults describe a field on page 0 where Enter, Esc and keys such as Up end the input, but
// Home, Left and Ctrl combinations do not.
struct Options {
    int page = 0;
    int extendedEnd = 0, ctrlEnd = 0, controlChars = 0;
    int row = 5, column = 10;
};

class FieldEditor : public test_support::MachineTest {
protected:
    // Starts each test in overtype mode, also for those that call EDITFLD without the edit helper.
    void SetUp() override { INSOFF(); }
    int beeps() const {
        int n = 0;
        // Counts the moments when both gate bits were on with the beep's divisor. Entries that
        // silence the speaker or set something else are left out, so one beep counts once.
        for (const auto& c : m.speaker_log()) n += (c.gate == 3 && c.divisor == 1331) ? 1 : 0;
        return n;
    }
    // The length is not passed to EDITFLD as a number. It becomes the size of the result string,
    // from which the editor takes the number of cells.
    Outcome edit(const std::string& initial, int length, int start, const std::string& script,
                 Options o = {}, bool insert = false) {
        insert ? INSON() : INSOFF();  // Ins in an earlier script flips the toggle
        // The typist must exist before the call, since EDITFLD does not return until its keys have
        // arrived.
        Typist typist(m, script);
        Outcome out;
        out.result = std::string(size_t(length), '?');
        out.position = start;
        // Drops beeps from earlier edits in the same test, so the count belongs to this call
        // alone.
        m.clear_speaker_log();
        EDITFLD(initial, 0x1E, 7, 0x0407, kFill, o.row, o.column, o.page, o.extendedEnd, o.ctrlEnd,
                o.controlChars, out.shift, out.scan, out.character, out.result, out.position);
        out.beeps = beeps();
        out.ran_out = typist.ran_out();
        return out;
    }
};

// Builds an expected result with a zero byte in the middle. Written inside a plain literal, that
// byte would end the text when it is turned into a string.
std::string nul(const std::string& before, const std::string& after) {
    return before + std::string(1, '\0') + after;
}

}  // namespace

TEST_F(FieldEditor, WordMovementAndEndingPositions) {
    // A start of 0 lets the editor choose: the first character that is not blank, or cell 1 if
    // there is none. The end position can be one past the field, as in the last row, where eight
    // letters in eight cells leave it at 9.
    struct Case {
        const char* name;
        std::string initial;
        int length, start;
        std::string script;
        int position;
    } cases[] = {
        {"right from a fill cell does not move", "AB", 10, 3, "key Ctrl+Right\nkey Enter", 3},
        {"right to the next word", "AB CD", 10, 1, "key Ctrl+Right\nkey Enter", 4},
        {"right to the first fill cell", "AB CD", 10, 1,
         "key Ctrl+Right\nkey Ctrl+Right\nkey Enter", 6},
        {"right stays on the fill cell", "AB CD", 10, 1,
         "key Ctrl+Right\nkey Ctrl+Right\nkey Ctrl+Right\nkey Enter", 6},
        {"left to the end of the previous word", "AB CD", 10, 6, "key Ctrl+Left\nkey Enter", 2},
        {"left to the first cell", "AB CD", 10, 6, "key Ctrl+Left\nkey Ctrl+Left\nkey Enter", 1},
        {"left at the first cell does nothing", "AB CD", 10, 1, "key Ctrl+Left\nkey Enter", 1},
        {"right runs to the last cell", "ABCDEFGH", 8, 2, "key Ctrl+Right\nkey Enter", 8},
        {"automatic start after leading blanks", "  AB", 10, 0, "key Enter", 3},
        {"automatic start on an empty field", "", 10, 0, "key Enter", 1},
        {"automatic start on blanks only", "   ", 3, 0, "key Enter", 1},
        {"home", "ABC", 10, 3, "key Home\nkey Enter", 1},
        {"left", "ABC", 10, 3, "key Left\nkey Left\nkey Left\nkey Enter", 1},
        {"end after the last letter", "A", 8, 1, "key End\nkey Enter", 2},
        {"end on an empty field does not move", "", 8, 4, "key End\nkey Enter", 4},
        {"right onto a fill cell", "AB", 8, 2, "key Right\nkey Enter", 3},
        {"typing to the end of a full field", "", 8, 0, "type ABCDEFGH\nkey Enter", 9},
    };
    for (const Case& c : cases) {
        Outcome o = edit(c.initial, c.length, c.start, c.script);
        EXPECT_EQ(o.position, c.position) << c.name;
        EXPECT_FALSE(o.ran_out) << c.name;
        // Code 13 confirms that Enter ended the input and not one of the movement keys before it.
        EXPECT_EQ(o.character, 13) << c.name;
    }
}

TEST_F(FieldEditor, ResultHoldsTheTextANulAndTheRestOfTheCells) {
    // The zero byte replaces the first cell after the text and does not add one, so the size stays
    // the field's length: ABC in ten cells is three letters, the zero byte and six fill cells.
    // Blanks at the end are not text. Right pressed twice after AB makes cells 3 and 4 blank, then
    // the zero byte takes cell 3, leaving one blank and two fill cells.
    struct Case {
        const char* name;
        std::string initial;
        int length, start;
        std::string script;
        std::string result;
    } cases[] = {
        {"three letters in ten cells", "ABC", 10, 0, "key Enter", nul("ABC", "______")},
        {"only blanks and fill", "  ", 5, 0, "key Enter", nul("", " ___")},
        {"a full field has no NUL", "ABCDEFGH", 8, 0, "key Enter", "ABCDEFGH"},
        {"typing over", "ABC", 6, 2, "type xy\nkey Enter", nul("Axy", "__")},
        {"insert in a full field loses the last character", "ABCDEFGH", 8, 3,
         "key Ins\ntype x\nkey Enter", "ABxCDEFG"},
        {"typing past the field is refused", "", 4, 0, "type ABCDE\nkey Enter", "ABCD"},
        {"backspace at the end deletes the last cell", "", 8, 0,
         "type ABCDEFGH\nkey Backspace\nkey Enter", nul("ABCDEFG", "")},
        {"backspace on the first cell does nothing", "AB", 5, 1, "key Backspace\nkey Enter",
         nul("AB", "__")},
        {"delete pulls the rest left", "ABCD", 6, 2, "key Del\nkey Enter", nul("ACD", "__")},
        {"delete past the field is refused", "ABCD", 4, 5, "key Del\nkey Enter", "ABCD"},
        {"end leaves a blank after the text", "A", 8, 1, "key End\nkey Enter", nul("A", "______")},
        {"right turns the fill cell into a blank", "AB", 6, 2, "key Right\nkey Right\nkey Enter",
         nul("AB", " __")},
        {"ctrl+end fills from the cursor", "ABCDE", 5, 3, "key Ctrl+End\nkey Enter",
         nul("AB", "__")},
        {"esc keeps the text", "ABC", 5, 0, "type Z\nkey Esc", nul("ZBC", "_")},
        {"tab is ignored by default", "", 4, 0, "key Tab\ntype A\nkey Enter", nul("A", "__")},
    };
    for (const Case& c : cases) {
        Outcome o = edit(c.initial, c.length, c.start, c.script);
        EXPECT_EQ(o.result, c.result) << c.name;
        EXPECT_FALSE(o.ran_out) << c.name;
    }
}

TEST_F(FieldEditor, RefusedKeysBeep) {
    // A beep marks a key that could not be carried out. Nine letters typed into eight cells give
    // one beep, for the ninth. The last row makes sure that accepted keys stay silent.
    struct Case {
        const char* name;
        std::string initial;
        int length, start;
        std::string script;
        int beeps;
    } cases[] = {
        {"typing into a full field", "", 8, 0, "type ABCDEFGHI\nkey Enter", 1},
        {"right at the last cell", "ABC", 3, 3, "key Right\nkey Enter", 1},
        {"right past the field beeps twice", "ABC", 3, 4, "key Right\nkey Enter", 2},
        {"delete past the field", "ABC", 3, 4, "key Del\nkey Enter", 1},
        {"ctrl+c", "ABC", 5, 0, "key Ctrl+C\nkey Enter", 1},
        {"an ordinary edit is silent", "ABC", 5, 0, "type x\nkey Home\nkey End\nkey Enter", 0},
    };
    for (const Case& c : cases) {
        Outcome o = edit(c.initial, c.length, c.start, c.script);
        EXPECT_EQ(o.beeps, c.beeps) << c.name;
    }
    // The beep leaves the speaker as it found it.
    EXPECT_EQ(m.speaker_gate(), 0);
}

TEST_F(FieldEditor, CtrlCAndCtrlBreakChangeNothingUnlessCtrlEndsInput) {
    // The text is unchanged and the character is 13, so Ctrl+C was dropped and the Enter after it
    // ended the input. The shift of 0 likewise belongs to Enter.
    Outcome o = edit("ABC", 5, 0, "key Ctrl+C\nkey Enter");
    EXPECT_EQ(o.result, nul("ABC", "_"));
    EXPECT_EQ(o.character, 13);
    EXPECT_EQ(o.shift, 0);

    // Ctrl-Break arrives as 0/0 with Ctrl held: refused with a beep, no end.
    Typist typist(m, "key Enter");
    // The pushed key is read before the typist's Enter, here and in the other tests that combine
    // the two.
    m.push_key({0, 0, platform::kb1::ctrl});
    std::string result(5, ' ');
    int shift = 0, scan = 0, ch = 0, pos = 0;
    m.clear_speaker_log();
    EDITFLD(std::string("ABC"), 7, 7, 0x0407, kFill, 5, 10, 0, 0, 0, 0, shift, scan, ch, result,
            pos);
    EXPECT_EQ(ch, 13);
    EXPECT_EQ(beeps(), 1);

    Options ends;
    // With ctrlEnd set, a Ctrl combination ends the input and is reported itself. The scripts
    // below therefore have no Enter.
    ends.ctrlEnd = 1;
    o = edit("ABC", 5, 0, "key Ctrl+C", ends);
    EXPECT_EQ(o.character, 3);
    EXPECT_EQ(o.scan, 0x2E);
    // Ctrl counts as 4 in the shift report.
    EXPECT_EQ(o.shift, 4);
    EXPECT_EQ(o.beeps, 0);
    // Ctrl+Left is a word movement by default, but with this option it ends the input in the same
    // way as Ctrl+C.
    o = edit("ABC", 5, 0, "key Ctrl+Left", ends);
    EXPECT_EQ(o.scan, 0x73);
    EXPECT_EQ(o.shift, 4);
}

TEST_F(FieldEditor, EndingKeysAndTheirReport) {
    // With extendedEnd at 0, keys the editor has no use for, such as Up or F1, end the input while
    // Home still moves. With 1, Home and Left end it too, but Ins and Del go on editing: x goes in
    // before AB, Del removes the A, and xB remains.
    struct Case {
        const char* name;
        int extendedEnd;
        std::string script;
        int scan, character, shift;
        std::string result;
    } cases[] = {
        {"up ends", 0, "key Up", 72, 0, 0, nul("AB", "__")},
        {"down ends", 0, "key Down", 80, 0, 0, nul("AB", "__")},
        {"pgdn ends", 0, "key PgDn", 81, 0, 0, nul("AB", "__")},
        {"f1 ends", 0, "key F1", 59, 0, 0, nul("AB", "__")},
        {"alt+h ends with alt in the report", 0, "key Alt+H", 35, 0, 8, nul("AB", "__")},
        {"home moves when extended keys do not end", 0, "key Home\nkey Enter", 28, 13, 0,
         nul("AB", "__")},
        {"home ends", 1, "key Home", 71, 0, 0, nul("AB", "__")},
        {"left ends", 1, "key Left", 75, 0, 0, nul("AB", "__")},
        {"insert and delete still edit", 1, "key Ins\ntype x\nkey Del\nkey Down", 80, 0, 0,
         nul("xB", "__")},
        {"esc ends", 1, "key Esc", 1, 27, 0, nul("AB", "__")},
    };
    for (const Case& c : cases) {
        Options o;
        o.extendedEnd = c.extendedEnd;
        Outcome out = edit("AB", 5, 1, c.script, o);
        // Keys without a character report 0 for it, so a caller needs the scan code to tell Up,
        // 72, from Down, 80.
        EXPECT_EQ(out.scan, c.scan) << c.name;
        EXPECT_EQ(out.character, c.character) << c.name;
        EXPECT_EQ(out.shift, c.shift) << c.name;
        EXPECT_EQ(out.result, c.result) << c.name;
        EXPECT_FALSE(out.ran_out) << c.name;
    }
}

TEST_F(FieldEditor, ShiftReportCountsEachShiftKey) {
    Typist typist(m, "key Enter");
    // Left and right shift add 1 each, so both held give 2, a value that Ctrl's 4 and Alt's 8 do
    // not touch.
    m.push_key({0, 72, platform::kb1::left_shift | platform::kb1::right_shift});
    std::string result(5, ' ');
    int shift = 0, scan = 0, ch = 0, pos = 0;
    EDITFLD(std::string("A"), 7, 7, 0x0407, kFill, 5, 10, 0, 0, 0, 0, shift, scan, ch, result, pos);
    EXPECT_EQ(shift, 2);
    EXPECT_EQ(scan, 72);
}

TEST_F(FieldEditor, KeypadAndEnhancedKeysAreNormalised) {
    // The same key can arrive with different character codes. A digit counts as typed text even
    // with a keypad scan code, while 0xE0 is taken as no character and the scan code decides. Each
    // row starts on cell 2 of AB, so a typed digit replaces the B and leaves the position at 3.
    struct Case {
        const char* name;
        KeyEvent key;
        std::string result;
        int position;
    } cases[] = {
        {"keypad digit is typed", {'7', 0x47, 0}, nul("A7", "__"), 3},
        {"shift+right types its digit", {'6', 0x4D, platform::kb1::left_shift}, nul("A6", "__"), 3},
        {"grey home (E0h) moves home", {0xE0, 0x47, 0}, nul("AB", "__"), 1},
        {"grey left (E0h) moves left", {0xE0, 0x4B, 0}, nul("AB", "__"), 1},
        {"grey delete (E0h) deletes", {0xE0, 0x53, 0}, nul("A", "___"), 2},
        {"ctrl+right with a character is a word move", {0xE0, 0x74, 0}, nul("AB", "__"), 3},
    };
    for (const Case& c : cases) {
        Typist typist(m, "key Enter");
        m.push_key(c.key);
        std::string result(5, ' ');
        int shift = 0, scan = 0, ch = 0, pos = 2;
        EDITFLD(std::string("AB"), 7, 7, 0x0407, kFill, 5, 10, 0, 0, 0, 0, shift, scan, ch, result,
                pos);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(pos, c.position) << c.name;
    }
}

TEST_F(FieldEditor, ControlCharactersAreTypedWhenAccepted) {
    Options o;
    // With this option Tab goes into the field as a character. Without it the same key is ignored,
    // as the table of results above shows.
    o.controlChars = 1;
    Outcome out = edit("", 4, 0, "key Tab\ntype A\nkey Enter", o);
    EXPECT_EQ(out.result, nul("\tA", "_"));
}

TEST_F(FieldEditor, BadArgumentsGiveErrorCodesAndDoNothingElse) {
    // The rows with two bad arguments fix the order of the tests: length, then page, then text.
    // Sizes are taken as narrow numbers, so 256 cells wrap to 0 and give 257, and page -1 becomes
    // a large value and gives 259.
    struct Case {
        const char* name;
        std::string initial;
        int length, page, code;
    } cases[] = {
        {"page 4", "AB", 10, 4, 259},
        {"page -1 is above 3 as a word", "AB", 10, -1, 259},
        {"initial text longer than the field", "ABCDEFGHIJKL", 10, 0, 258},
        {"empty field", "AB", 0, 0, 257},
        {"256 cells are a field of length 0", "", 256, 0, 257},
        {"length is tested before the page", "AB", 0, 4, 257},
        {"page is tested before the text", "ABCDEFGHIJKL", 10, 4, 259},
    };
    for (const Case& c : cases) {
        // This key is bait: it must still be waiting after the call, which proves that the
        // arguments are checked before the keyboard is read.
        m.push_key(kEnter);
        auto before = m.cga_memory();
        std::string result(size_t(c.length), '?');
        int shift = -1, scan = -1, ch = -1, pos = 0;
        EDITFLD(c.initial, 7, 7, 0x0407, kFill, 5, 10, c.page, 0, 0, 0, shift, scan, ch, result,
                pos);
        // An error code comes back in the position, so a caller has to tell codes from 257 up
        // apart from real positions. The other outputs keep the values they had before the call.
        EXPECT_EQ(pos, c.code) << c.name;
        EXPECT_EQ(result, std::string(size_t(c.length), '?')) << c.name;
        EXPECT_EQ(shift, -1) << c.name;
        EXPECT_EQ(scan, -1) << c.name;
        EXPECT_EQ(ch, -1) << c.name;
        EXPECT_EQ(m.keys_waiting(), 1u) << c.name;  // no key was read
        EXPECT_EQ(before, m.cga_memory()) << c.name;
        // Takes the unread Enter away, or the next row would find two keys waiting instead of one.
        KBCLEAR();
    }
}

TEST_F(FieldEditor, RedrawsTheFieldOnlyAfterAChange) {
    // Covers columns 1 to 20 of row 5 with x in colour 0x07. The field lies inside at columns 10
    // to 14, so both its own drawing and any overrun can be seen.
    PRINTAT(std::string(20, 'x'), 0, 5, 1, 0x07);
    edit("AB", 5, 1, "key Enter");
    EXPECT_EQ(Text(5, 10, 6), "xxxxxx");  // the caller draws the field first

    // One typed letter redraws all five cells, including the A and B that did not change. Column
    // 15 lies just outside and keeps its x.
    edit("AB", 5, 3, "type C\nkey Enter");
    EXPECT_EQ(Text(5, 10, 6), "ABC__x");
    // A cell takes two bytes, the character and then its colour, hence the 1 added to the offset.
    for (int c = 10; c < 15; ++c) EXPECT_EQ(m.cga_memory()[cell_offset(0, 5, c) + 1], 0x1E) << c;
    EXPECT_EQ(m.cga_memory()[cell_offset(0, 5, 15) + 1], 0x07);

    // A field past column 80 runs on into the next row.
    Options o;
    // From column 78 three cells fit into row 7, so D and E must appear in columns 1 and 2 of row
    // 8.
    o.row = 7;
    o.column = 78;
    edit("", 5, 0, "type ABCDE\nkey Enter", o);
    EXPECT_EQ(Text(7, 78, 3), "ABC");
    EXPECT_EQ(Text(8, 1, 2), "DE");

    // Another page is drawn on that page.
    o = Options{};
    o.page = 2;
    edit("", 3, 0, "type Q\nkey Enter", o);
    EXPECT_EQ(char(m.cga_memory()[cell_offset(2, 5, 10)]), 'Q');
}

TEST_F(FieldEditor, CursorFollowsPositionAndMode) {
    std::vector<platform::Cursor> seen;
    // The callback notes the cursor when a key is handed over, so each entry shows the result of
    // the keys before it, and the first one shows the cursor as the editor set it at the start.
    KeyFeeder feeder(m, {{'A', 30, 0}, {'B', 48, 0}, kIns, {'C', 46, 0}, kEnter},
                     [&](Machine& mm, int) { seen.push_back(mm.cursor()); });
    std::string result(4, ' ');
    int shift = 0, scan = 0, ch = 0, pos = 0;
    // Column 79 leaves two cells before the row ends, so the third position already lies on the
    // next row.
    EDITFLD(std::string(""), 7, 7, 0x0407, kFill, 3, 79, 0, 0, 0, 0, shift, scan, ch, result, pos);
    EXPECT_FALSE(feeder.ran_out());
    ASSERT_EQ(seen.size(), 5u);
    struct Want {
        // Counted from 0, the field starts at row 2, column 78. A moves the cursor to column 79
        // and B to column 0 of row 3. Ins leaves it there but raises the start line from 0 to 4,
        // and C moves it on in the new shape.
        int row, col, start, stop;
    } want[] = {{2, 78, 0, 7}, {2, 79, 0, 7}, {3, 0, 0, 7}, {3, 0, 4, 7}, {3, 1, 4, 7}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(seen[i].row, want[i].row) << i;
        EXPECT_EQ(seen[i].col, want[i].col) << i;
        EXPECT_EQ(seen[i].start, want[i].start) << i;
        EXPECT_EQ(seen[i].stop, want[i].stop) << i;
    }
    // Insert mode started from the keyboard's toggle and was switched on by Ins.
    EXPECT_EQ(result, nul("ABC", ""));
    EXPECT_EQ(pos, 4);
    // The editor leaves the cursor hidden, so a caller that wants it afterwards has to turn it on
    // again.
    EXPECT_FALSE(m.cursor().visible);
    EXPECT_EQ(m.cursor().start, 0x16);
}

TEST_F(FieldEditor, InsertModeStartsFromTheKeyboardToggle) {
    // The script has no Ins key, so the toggle set before the call is the only thing that differs
    // between the two edits. In insert mode x pushes ABC right and the zero byte takes the fifth
    // cell. In overtype mode x replaces the A and one fill cell remains.
    Outcome o = edit("ABC", 5, 1, "type x\nkey Enter", {}, true);
    EXPECT_EQ(o.result, nul("xABC", ""));
    o = edit("ABC", 5, 1, "type x\nkey Enter", {}, false);
    EXPECT_EQ(o.result, nul("xBC", "_"));
}
