/*
 * Plays keys into action C of the setup menu, the title page, and checks the screen and the bytes
 * of SHOW.TIT. The page edits title, producer and date in that order: Enter goes down a field, Up
 * goes back, and only Enter in the date writes the record. Esc leaves without writing. Each run
 * ends back in SetupMenu with menuReturn TRUE, which Run checks along with the number of keys
 * used.
 */
#include <string>

#include "app/startup_facts.h"
#include "components/basic.h"
#include "setup/setup_menu.h"
#include "setup_fixture.h"
#include "show_files/current_show.h"

using namespace lanterna;
using namespace setuptest;

namespace {

class TitlePage : public SetupRun {
protected:
    void SetUp() override {
        SetupRun::SetUp();
        current_show().ShowName = "SHOW";
    }
    // Action C from the setup menu with these keys.
    void Run(std::deque<platform::KeyEvent> keys, test_support::KeyFeeder::Hook before = {}) {
        keys.push_front(Ch('C'));
        Keys(std::move(keys), std::move(before));
        int menuReturn = FALSE;
        SetupMenu(startup().SetupMenuItems, menuReturn);
        EXPECT_EQ(menuReturn, TRUE);
        EXPECT_FALSE(RanOut()) << "the title page asked for more keys than given";
    }
    // A record too short for the field gives an empty string, so the comparison fails plainly
    // instead of substr throwing.
    static std::string Field(const std::string& record, size_t at, size_t width) {
        return record.size() >= at + width ? record.substr(at, width) : std::string();
    }
    // The text must not be longer than width: the subtraction is unsigned and would wrap round to
    // a huge count.
    static std::string Padded(const std::string& v, size_t width) {
        return v + std::string(width - v.size(), ' ');
    }
};

TEST_F(TitlePage, ScreenAsDrawn) {
    WriteTray("SHOW", 4, "Old Title", "  Someone", "1987");
    bool seen = false;
    Run({kEsc}, [&](platform::Machine& m, int index) {
        // Key 0 is the C that Run adds, so at key 1 the page is drawn and nothing has been typed
        // yet.
        if (index != 1) return;
        seen = true;
        EXPECT_EQ(m.border(), 8);
        EXPECT_EQ(Text(m, 1, 1, 1), "\xC9");
        EXPECT_EQ(Text(m, 25, 80, 1), "\xBC");
        EXPECT_EQ(Attr(m, 1, 1), 15);
        EXPECT_EQ(Attr(m, 5, 40), 7);
        EXPECT_EQ(Text(m, 2, 30, 21), "-=> Title of Show <=-");
        EXPECT_EQ(Attr(m, 2, 30), 15);
        const std::string rule = "\xCC" + std::string(78, '\xCD') + "\xB9";
        // The rule is one joint, 78 line characters and another joint, which fills all 80 columns.
        for (int row : {7, 13}) EXPECT_EQ(Text(m, row, 1, 80), rule) << row;
        EXPECT_EQ(Text(m, 8, 28, 24), "-=> Producer of Show <=-");
        EXPECT_EQ(Text(m, 14, 29, 23), "-=> Production Date <=-");
        EXPECT_EQ(Attr(m, 14, 29), 15);
        // The help box in bright white on blue covers the third rule.
        EXPECT_EQ(Text(m, 19, 1, 1), "\xC9");
        EXPECT_EQ(Attr(m, 19, 1), 15);
        // 31 is 1 * 16 + 15: blue as the background and bright white as the text.
        EXPECT_EQ(Attr(m, 20, 5), 31);
        EXPECT_EQ(Text(m, 21, 13, 56),
                  "Use \x19 or [Enter] to go down one box; \x18 to go up one box.");
        EXPECT_EQ(Text(m, 22, 16, 51), "Use [Enter] from the last box to record your edits.");
        EXPECT_EQ(Text(m, 23, 19, 45), "Use [Esc] to abort and go back to Setup Menu.");
        EXPECT_EQ(Attr(m, 23, 19), 31);
        // Templates: the title being edited, the others in light magenta.
        EXPECT_EQ(Text(m, 4, 5, 71), "Old Title" + std::string(61, '_') + " ");
        // The template shows 70 places, 7 letters and 63 underlines here, though the record's
        // field has 78 bytes. The two blanks before the stored name are dropped already when it is
        // shown.
        EXPECT_EQ(Text(m, 10, 5, 71), "Someone" + std::string(63, '_') + " ");
        EXPECT_EQ(Attr(m, 10, 5), 13);
        // The date template is as wide as its field in the record: 4 digits and 14 underlines make
        // 18.
        EXPECT_EQ(Text(m, 16, 32, 19), "1987" + std::string(14, '_') + " ");
        EXPECT_EQ(Attr(m, 16, 32), 13);
    });
    // The first key (C) opened the action; the second (Esc) ended it.
    EXPECT_TRUE(seen);
}

TEST_F(TitlePage, EnterInTheDateFieldWritesTheRecord) {
    Run(Typed("My Show") + std::deque{kEnter} + Typed("  Me") + std::deque{kEnter} +
        Typed("1 May 1987") + std::deque{kEnter});
    const std::string rec = ReadFile("SHOW.TIT");
    // The record is written whole even when just these three texts were entered, and the offsets
    // below rely on its full length.
    ASSERT_EQ(rec.size(), 248u);
    EXPECT_EQ(Field(rec, 0, 78), Padded("My Show", 78));
    EXPECT_EQ(Field(rec, 78, 78), Padded("Me", 78)) << "leading blanks are dropped";
    EXPECT_EQ(Field(rec, 156, 18), Padded("1 May 1987", 18));
}

TEST_F(TitlePage, EscAnywhereBeforeTheLastEnterWritesNothing) {
    struct Case {
        const char* name;
        std::deque<platform::KeyEvent> keys;
    } cases[] = {
        {"title", Typed("New") + std::deque{kEsc}},
        {"producer after a changed title",
         Typed("New") + std::deque{kEnter} + Typed("P") + std::deque{kEsc}},
        {"date", std::deque{kEnter, kEnter} + Typed("D") + std::deque{kEsc}},
    };
    for (auto& c : cases) {
        // The record is written anew for each case, so one case can't affect the next.
        WriteTray("SHOW", 3, "Old", "Prod", "Date");
        const std::string before = ReadFile("SHOW.TIT");
        Run(c.keys);
        EXPECT_EQ(ReadFile("SHOW.TIT"), before) << c.name;
    }
}

// Enter in a field where nothing was typed goes on with the stored text and doesn't blank it.
TEST_F(TitlePage, EmptyFieldsKeepTheirValues) {
    WriteTray("SHOW", 3, "Old", "Prod", "Date");
    Run({kEnter, kEnter, kEnter});
    const std::string rec = ReadFile("SHOW.TIT");
    EXPECT_EQ(Field(rec, 0, 78), Padded("Old", 78));
    EXPECT_EQ(Field(rec, 78, 78), Padded("Prod", 78));
    EXPECT_EQ(Field(rec, 156, 18), Padded("Date", 18));
    // Byte 174 is the low byte of LastSlide, right behind the date's 18 bytes from 156, so a date
    // written too long would show here.
    EXPECT_EQ(rec[174], 3) << "the rest of the record stays";
}

TEST_F(TitlePage, UpGoesBackAFieldAndUpInTheTitleDropsTheTyping) {
    // Title "A", producer "B", Up back to the title: "X" then Up drops it;
    // "T" Enter, Enter through the producer, "D" and Enter in the date.
    Run(Typed("A") + std::deque{kEnter} + Typed("B") + std::deque{kUp} + Typed("X") +
        std::deque{kUp} + Typed("T") + std::deque{kEnter, kEnter} + Typed("D") +
        std::deque{kUp, kEnter, kEnter});
    const std::string rec = ReadFile("SHOW.TIT");
    // The blank after T shows that new typing replaces the earlier "A" as a whole, and that "X"
    // was dropped.
    EXPECT_EQ(Field(rec, 0, 78).substr(0, 2), "T ");
    // Up left the producer field with "B" in it, and the later bare Enter kept it.
    EXPECT_EQ(Field(rec, 78, 78).substr(0, 2), "B ");
    // Up leaves the date with "D" kept; the next Enter passes the producer again and the last one,
    // back in the date, writes the record.
    EXPECT_EQ(Field(rec, 156, 18).substr(0, 2), "D ");
}

// Down neither leaves the date field nor writes the record. The typing after it starts the field
// afresh, so "E" replaces "D" instead of making "DE".
TEST_F(TitlePage, OtherKeysInTheDateFieldEditItAgain) {
    Run(std::deque{kEnter, kEnter} + Typed("D") + std::deque{kDown} + Typed("E") +
        std::deque{kEnter});
    const std::string rec = ReadFile("SHOW.TIT");
    EXPECT_EQ(Field(rec, 156, 18), Padded("E", 18));
}

}  // namespace
