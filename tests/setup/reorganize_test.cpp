/*
 * Runs the slide reorganizing routines on a headless machine with real files in a temporary
 * folder, then compares the slide files, colour file, tray record and text screen with the
 * expected result. A case lays out its tray first, then scripts the keys, then calls the routine,
 * because a fresh start drops both the state and the key feeder. The content of a slide file keeps
 * the number it was made with, so a move or deletion can be followed through the renames. Prompts
 * are read in the key hook, while the routine waits; lasting results are read after it returns.
 */
#include "setup/reorganize.h"

#include <filesystem>
#include <string>
#include <vector>

#include "app/menu_positions.h"
#include "components/basic.h"
#include "setup/setup_menu_actions.h"
#include "setup_fixture.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"
#include "support/golden.h"

using namespace lanterna;
using namespace setuptest;

namespace {

// The helpers work on one show named "T" and use bare file names, which resolve because the
// fixture's temporary folder is the current directory. Slide numbers typed at prompts count from
// 1, file numbers and LastSlide from 0: slide 5 is file T.004, and a tray of five slides has
// LastSlide 4.
class ReorganizeTest : public SetupRun {
protected:
    void SetUp() override {
        SetupRun::SetUp();
        FillReorganizeMenu();  // start-up fills it after the other tables
    }
    // Slide files "T.nnn" for these file numbers, each holding "S" + its
    // number + 1 (so a file tells which slide it was), and a tray record.
    void Tray(const std::vector<int>& numbers, int lastSlide) {
        // The show must be current as well as on disk, since the routines under test take no name.
        // LastSlide and RenumberedShowName are left alone here, so RenumberSlides still treats the
        // tray as unchecked.
        current_show().ShowName = "T";
        for (int n : numbers) WriteFile(NumberedFileName("T", n), "S" + std::to_string(n + 1));
        WriteTray("T", lastSlide, "Title");
    }
    // An empty folder and a fresh machine and state, for the next case.
    void Fresh() {
        // Files go first and state second. Any Script call has to come after this, because Start
        // forgets the feeder and restarts the machine it was attached to.
        folder_.clear();
        Start();
        FillReorganizeMenu();
    }
    // A contiguous, already checked tray of `slides` slides.
    void CheckedTray(int slides) {
        std::vector<int> numbers;
        for (int n = 0; n < slides; ++n) numbers.push_back(n);
        Tray(numbers, slides - 1);
        current_show().LastSlide = slides - 1;
        // Marks the check as done for this show, so that a later RenumberSlides only redraws the
        // bar. LastSlide has to be set by hand above because no check has counted the files.
        current_show().RenumberedShowName = "T";
    }
    // The slides in file order 000, 001, ... up to the first missing file,
    // as the numbers they were made with.
    std::vector<int> Order() const {
        std::vector<int> order;
        for (int n = 0; n < 1000; ++n) {
            const std::string name = NumberedFileName("T", n);
            // Stopping at the first gap makes a hole visible as a short list, but files beyond the
            // hole go unnoticed. The tests therefore pair this with SlideFiles, which counts those
            // too.
            if (!fs::exists(name)) break;
            order.push_back(std::stoi(ReadFile(name).substr(1)));
        }
        return order;
    }
    // The slide files on disk, however numbered.
    int SlideFiles() const {
        int count = 0;
        // Leaves out the tray record and the colour file, which share the stem "T" with the
        // slides. TEMPSLID.SHO has another stem and is not counted, so a slide stuck under that
        // name shows up as one file too few.
        for (const auto& e : fs::directory_iterator(folder_.path()))
            if (e.path().stem() == "T" && e.path().extension() != ".TIT" &&
                e.path().extension() != ".CLR")
                ++count;
        return count;
    }
    static int TrayLastSlide() {
        const std::string rec = ReadFile("T.TIT");
        // Bytes 174 and 175 hold a signed 16-bit number, low byte first. The uint8_t casts keep a
        // byte of 0x80 or more from going negative: 999 is stored as E7 03, and E7 has to count as
        // 231. The record must exist, as an absent file reads as an empty string with no byte 174.
        return int(int16_t(uint8_t(rec[174]) | (uint8_t(rec[175]) << 8)));
    }
    // Keys for the next routine; should it want more, the host asks the
    // program to end, so a faulty test fails instead of hanging.
    void Script(std::deque<platform::KeyEvent> keys, test_support::KeyFeeder::Hook before = {}) {
        // The count is taken before the keys are moved away. With three keys the indices 0 to 2
        // are handed over normally, and a request with index 3 asks the machine to quit. The
        // caller's hook runs first even on that extra request, so hooks test the index they care
        // about.
        const int given = int(keys.size());
        Keys(std::move(keys), [given, before](platform::Machine& m, int index) {
            if (before) before(m, index);
            if (index >= given) m.request_quit();
        });
    }
    void ExpectAllKeysUsed() {
        EXPECT_FALSE(RanOut()) << "the routine asked for more keys than given";
    }
};

// ---- renumbering --------------------------------------------------------------

struct RenumberCase {
    // File numbers on disk before the check, in ascending order. File n holds slide n + 1, so {0,
    // 2, 5} is expected back as {1, 3, 6} in files 000 to 002.
    std::vector<int> numbers;
    std::vector<int> order;  // expected slides in file order afterwards
    // Length in columns, starting at column 2 of the box: a length of 2 fills columns 2 and 3 and
    // leaves column 4 blank.
    int barLength;
};

TEST_F(ReorganizeTest, RenumberingClosesGaps) {
    const RenumberCase cases[] = {
        {{0, 2, 5}, {1, 3, 6}, 1},
        {{0, 1, 3, 7}, {1, 2, 4, 8}, 1},
        {{0, 1, 2, 3, 4}, {1, 2, 3, 4, 5}, 1},
        {{0}, {1}, 1},
        {{1, 2}, {2, 3}, 1},  // no file 000: the first slide file becomes 000
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 40},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 41},
         2},
    };
    for (const auto& c : cases) {
        Fresh();
        Tray(c.numbers, 0);
        // A wrong value on purpose, as is the 0 in the tray record: both have to be replaced by
        // the count the check finds, not merely left as they were.
        current_show().LastSlide = 77;
        int bar = 0;
        RenumberSlides(bar);
        const int slides = int(c.order.size());
        EXPECT_EQ(Order(), c.order) << slides;
        // Guards against copies left under the old numbers. If T.005 were copied to T.002 instead
        // of renamed, Order would still be right but this count would be 4.
        EXPECT_EQ(SlideFiles(), slides);
        EXPECT_EQ(current_show().LastSlide, slides - 1);
        EXPECT_EQ(TrayLastSlide(), slides - 1);
        EXPECT_EQ(ReadFile("T.TIT").substr(0, 5), "Title") << "the rest of the record stays";
        EXPECT_EQ(current_show().RenumberedShowName, "T");
        EXPECT_EQ(bar, c.barLength) << slides;
        // The count sits after five blanks and the fixed text is 25 characters without its digits,
        // so for 14 slides 13 blanks must follow. Reading 40 columns also proves that nothing
        // older is left to the right of the message.
        EXPECT_EQ(Text(21, 27, 40), "     " + std::to_string(slides) + " slides in the tray." +
                                        std::string(40 - 25 - std::to_string(slides).size(), ' '));
        EXPECT_EQ(Text(23, 1, 80), std::string(80, ' ')) << "the renaming line is blanked";
        for (int col = 2; col <= c.barLength + 1; ++col) {
            EXPECT_EQ(Text(14, col, 1), "\xBA") << col;
            EXPECT_EQ(Attr(14, col), 11) << col;
        }
        EXPECT_EQ(Text(14, c.barLength + 2, 1), " ") << "the bar ends there";
    }
}

// With all 1000 files the bar reaches the last column and the prompt takes
// four positions.
TEST_F(ReorganizeTest, AFullTray) {
    // File numbers have three digits, so 000 to 999 is the largest tray there can be, and its
    // slide count of 1000 is the one case that needs four digits.
    std::vector<int> numbers;
    for (int n = 0; n < 1000; ++n) numbers.push_back(n);
    Tray(numbers, 0);
    int bar = 0;
    RenumberSlides(bar);
    EXPECT_EQ(current_show().LastSlide, 999);
    EXPECT_EQ(TrayLastSlide(), 999);
    EXPECT_EQ(bar, 78);
    // A bar of 78 columns from column 2 ends in column 79, the last one inside the box, whose
    // right edge is column 80.
    EXPECT_EQ(Text(14, 79, 1), "\xBA");
    EXPECT_EQ(Text(21, 27, 29), "     1000 slides in the tray.");
    // Esc leaves the prompt without deleting anything; the call serves only to have the prompt
    // drawn for 1000 slides.
    Script(std::deque{kEsc});
    DeleteSlide();
    EXPECT_EQ(Text(23, 34, 18), "Delete Slide #____");
    EXPECT_EQ(Text(25, 4, 33), "Enter a Number between 1 and 1000");
}

TEST_F(ReorganizeTest, RenumberingScreen) {
    Tray({0, 1, 3, 7}, 0);
    int bar = 0;
    RenumberSlides(bar);
    EXPECT_EQ(Text(1, 23, 38), "Checking Contiguity of Slides in Tray.");
    EXPECT_EQ(Attr(1, 23), 15);
    EXPECT_EQ(Text(10, 29, 21), "Searching for slide #");
    EXPECT_EQ(Attr(10, 29), 13);
    // The search counter ends on 999 although the last file here is 007. A gap may be of any
    // width, so a missing number does not tell the check that the tray has ended.
    EXPECT_EQ(Text(10, 50, 4), " 999");
    EXPECT_EQ(Text(5, 41, 1), "T");
    EXPECT_EQ(Attr(5, 41), 14);
    // The tray box and its scale.
    EXPECT_EQ(Text(11, 1, 1), "\xDA");
    EXPECT_EQ(Attr(11, 1), 2);
    EXPECT_EQ(Text(17, 80, 1), "\xD9");
    EXPECT_EQ(Text(18, 10, 1), "\xB3");
    EXPECT_EQ(Text(18, 80, 1), "\xB3");
    // The scale has a mark every ten columns, each worth 125 slides: 125 ends at column 10, 625 at
    // column 50 and 1000 at column 80. The last label begins at column 74, not 75, because it has
    // one digit more.
    EXPECT_EQ(Text(19, 5, 6), " 125\xC4\xD9");
    EXPECT_EQ(Text(19, 45, 6), " 625\xC4\xD9");
    EXPECT_EQ(Text(19, 74, 7), " 1000\xC4\xD9");
    EXPECT_EQ(machine_->border(), 0);
}

TEST_F(ReorganizeTest, SecondEntryForTheSameShowOnlyRedrawsTheBar) {
    Tray({0, 1, 2}, 0);
    int bar = 0;
    RenumberSlides(bar);
    ASSERT_EQ(current_show().LastSlide, 2);
    // A file added outside the program is not seen, and a LastSlide left by
    // another show is replaced by this show's own.
    WriteFile("T.009", "S10");
    current_show().LastSlide = 40;
    // The caller keeps the bar length between entries. The second call draws that length again
    // without counting files, and does so on row 12, where the full check draws on row 14.
    bar = 3;
    RenumberSlides(bar);
    EXPECT_TRUE(fs::exists("T.009"));
    // Had the files been checked again, T.009 would have closed up to T.003, the number after the
    // last slide.
    EXPECT_FALSE(fs::exists("T.003"));
    EXPECT_EQ(current_show().LastSlide, 2);
    EXPECT_EQ(Text(21, 27, 25), "     3 slides in the tray");
    EXPECT_EQ(Text(1, 23, 8), std::string(8, ' ')) << "no check heading";
    for (int col = 2; col <= 4; ++col) EXPECT_EQ(Text(12, col, 1), "\xBA") << col;
    EXPECT_EQ(Text(12, 5, 1), " ");
    EXPECT_EQ(bar, 3);
}

// ---- relocate ---------------------------------------------------------------------

struct RelocateCase {
    // Slide a is put in front of slide b, both as typed at the prompts and counted before the
    // move. Moving 2 in front of 5 gives 1, 3, 4, 2, 5: slide 2 lands in the fourth place, as its
    // own removal shifts the slides between them down.
    int a, b;
    std::vector<int> order;
};

TEST_F(ReorganizeTest, RelocateMovesSlidesAndTheirColours) {
    const RelocateCase cases[] = {
        {5, 2, {1, 5, 2, 3, 4}}, {2, 5, {1, 3, 4, 2, 5}}, {2, 3, {1, 2, 3, 4, 5}},
        {4, 4, {1, 2, 3, 4, 5}}, {5, 1, {5, 1, 2, 3, 4}}, {1, 5, {2, 3, 4, 1, 5}},
    };
    for (const auto& c : cases) {
        Fresh();
        CheckedTray(5);
        WriteFile("T.CLR", "1\r\n2\r\n3\r\n4\r\n5\r\n");
        Script(Typed(std::to_string(c.a)) + std::deque{kEnter} + Typed(std::to_string(c.b)) +
               std::deque{kEnter});
        EXPECT_EQ(RelocateSlide(), TRUE);
        ExpectAllKeysUsed();
        EXPECT_EQ(Order(), c.order) << c.a << " in front of " << c.b;
        EXPECT_EQ(SlideFiles(), 5);
        EXPECT_FALSE(fs::exists("TEMPSLID.SHO"));
        // Colour k belongs to slide k at the start, so the colour lines must follow the same order
        // as the slides. The file is rewritten with a blank on both sides of each number, and its
        // text is compared only where the order changed.
        if (c.order != std::vector<int>{1, 2, 3, 4, 5}) {
            std::string colours;
            for (int k : c.order) colours += " " + std::to_string(k) + " \r\n";
            EXPECT_EQ(ReadFile("T.CLR"), colours) << c.a << " in front of " << c.b;
        }
        EXPECT_EQ(menu_positions().RelocateLoop, TRUE);
        EXPECT_EQ(current_show().LastSlide, 4);
    }
}

TEST_F(ReorganizeTest, RelocatePromptsAndLimits) {
    CheckedTray(6);
    WriteFile("T.CLR", " 3 \r\n");  // short: the others count as 7
    bool checked = false;
    // 7 is beyond the last slide; the highest target is "in front of" 6.
    Script(Typed("6") + std::deque{kEnter} + Typed("7") + std::deque{kEnter} + std::deque{kEnter} +
               Typed("1") + std::deque{kEnter},
           [&](platform::Machine& m, int index) {
               if (index != 0) return;
               checked = true;
               EXPECT_EQ(Text(m, 23, 21, 38), "Relocate Slide #_ in front of Slide #_");
               EXPECT_EQ(Attr(m, 23, 21), 12);
               EXPECT_EQ(Text(m, 22, 19, 1), "\xD5");
               EXPECT_EQ(Text(m, 24, 63, 1), "\xBE");
               EXPECT_EQ(Attr(m, 22, 19), 15);
               EXPECT_EQ(
                   Text(m, 25, 4, 74),
                   "Enter a Number between 1 and 6 then Press [Enter].   Press [Esc] to Abort.");
               EXPECT_EQ(Attr(m, 25, 4), 14);
           });
    EXPECT_EQ(RelocateSlide(), TRUE);
    ExpectAllKeysUsed();
    EXPECT_TRUE(checked);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Order(), (std::vector<int>{6, 1, 2, 3, 4, 5}));
    // Slide 1 had colour 3 and the five without a line count as 7. With slide 6 in front, its 7
    // comes first and the 3 moves to the second line, and the file now has a line for each slide.
    EXPECT_EQ(ReadFile("T.CLR"), " 7 \r\n 3 \r\n 7 \r\n 7 \r\n 7 \r\n 7 \r\n");
    EXPECT_EQ(Text(23, 21, 38), " Moving Slide # 6 in front of Slide # ");
    EXPECT_EQ(Attr(23, 21), 14);
}

TEST_F(ReorganizeTest, RelocateWithoutColourFileMakesNone) {
    CheckedTray(3);
    Script(Typed("3") + std::deque{kEnter} + Typed("1") + std::deque{kEnter});
    EXPECT_EQ(RelocateSlide(), TRUE);
    EXPECT_EQ(Order(), (std::vector<int>{3, 1, 2}));
    EXPECT_FALSE(fs::exists("T.CLR"));
}

TEST_F(ReorganizeTest, EscAtEitherPromptEndsTheLoop) {
    for (int prompt = 0; prompt < 2; ++prompt) {
        CheckedTray(4);
        menu_positions().RelocateLoop = TRUE;
        // The first pass gives Esc at the first field, the second accepts slide 2 and gives Esc at
        // the target. By then a slide has been chosen but no file may have been renamed yet.
        Script(prompt == 0 ? std::deque{kEsc} : Typed("2") + std::deque{kEnter, kEsc});
        EXPECT_EQ(RelocateSlide(), TRUE);
        ExpectAllKeysUsed();
        EXPECT_EQ(menu_positions().RelocateLoop, FALSE) << prompt;
        EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3, 4}));
    }
}

// A leftover TEMPSLID.SHO blocks the first rename; a missing file breaks
// the chain: either way every file keeps its name and nothing is lost.
TEST_F(ReorganizeTest, RelocateThatCannotFinishUndoesItsRenames) {
    CheckedTray(5);
    WriteFile("T.CLR", "1\r\n2\r\n3\r\n4\r\n5\r\n");
    WriteFile("TEMPSLID.SHO", "OTHER");
    MoveSlideFiles(5, 2);
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(ReadFile("TEMPSLID.SHO"), "OTHER");
    // The colours are still without the surrounding blanks, which shows that the file was not
    // rewritten at all, rather than rewritten in the old order.
    EXPECT_EQ(ReadFile("T.CLR"), "1\r\n2\r\n3\r\n4\r\n5\r\n");

    // The blocking file has to go, or the second call would stop at its first rename again and
    // never reach the missing T.002.
    fs::remove("TEMPSLID.SHO");
    fs::remove("T.002");
    MoveSlideFiles(5, 2);  // .004 -> TEMPSLID.SHO, .003 -> .004, then .002 is missing
    EXPECT_FALSE(fs::exists("TEMPSLID.SHO"));
    // Order would stop at the missing T.002, so the files behind it are read one by one. The undo
    // runs backwards: .004 returns to .003 before TEMPSLID.SHO can return to .004.
    EXPECT_EQ(ReadFile("T.003"), "S4");
    EXPECT_EQ(ReadFile("T.004"), "S5");
    EXPECT_EQ(ReadFile("T.001"), "S2");
    EXPECT_FALSE(fs::exists("T.002"));
    EXPECT_EQ(ReadFile("T.CLR"), "1\r\n2\r\n3\r\n4\r\n5\r\n");
}

// ---- delete -------------------------------------------------------------------------

struct DeleteCase {
    // The slide to delete as typed, from 1; its file is number d - 1, so deleting slide 2 of four
    // removes T.001 and moves T.002 and T.003 down by one.
    int d;
    std::vector<int> order;
};

TEST_F(ReorganizeTest, DeleteClosesTheGapInFilesAndColours) {
    // The first, a middle and the last slide. Deleting the last one leaves no later file to move.
    const DeleteCase cases[] = {{1, {2, 3, 4}}, {2, {1, 3, 4}}, {4, {1, 2, 3}}};
    for (const auto& c : cases) {
        Fresh();
        CheckedTray(4);
        WriteFile("T.CLR", "1\r\n2\r\n3\r\n4\r\n");
        bool checked = false;
        Script(Typed(std::to_string(c.d)) + std::deque{kEnter},
               [&](platform::Machine& m, int index) {
                   if (index != 0) return;
                   checked = true;
                   EXPECT_EQ(Text(m, 23, 34, 15), "Delete Slide #_");
                   EXPECT_EQ(Attr(m, 23, 34), 12);
                   EXPECT_EQ(Text(m, 22, 32, 1), "\xD5");
                   EXPECT_EQ(Text(m, 22, 50, 1), "\xB8");
               });
        EXPECT_EQ(DeleteSlide(), TRUE);
        ExpectAllKeysUsed();
        EXPECT_TRUE(checked);
        EXPECT_EQ(Order(), c.order) << c.d;
        EXPECT_EQ(SlideFiles(), 3);
        std::string colours;
        for (int k : c.order) colours += " " + std::to_string(k) + " \r\n";
        EXPECT_EQ(ReadFile("T.CLR"), colours) << c.d;
        EXPECT_EQ(current_show().LastSlide, 2);
        EXPECT_EQ(TrayLastSlide(), 2);
        // The flag stays set after a deletion, which makes the menu open the delete prompt again
        // at once, until Esc clears it.
        EXPECT_EQ(menu_positions().DeleteLoop, TRUE);
        EXPECT_EQ(current_show().ShowName, "T");
        EXPECT_EQ(Text(23, 34, 16), "Deleting Slide " + std::to_string(c.d));
    }
}

TEST_F(ReorganizeTest, DeletingTheOnlySlideClosesTheShow) {
    CheckedTray(1);
    WriteFile("T.CLR", "4\r\n");
    Script(Typed("1") + std::deque{kEnter});
    // FALSE is the answer only when the tray has become empty. The show's name and its checked
    // mark are then cleared together, so a later tray of the same name is not taken as already
    // checked.
    EXPECT_EQ(DeleteSlide(), FALSE);
    EXPECT_FALSE(fs::exists("T.000"));
    EXPECT_FALSE(fs::exists("T.CLR"));
    EXPECT_EQ(current_show().ShowName, "");
    EXPECT_EQ(current_show().RenumberedShowName, "");
    EXPECT_EQ(current_show().LastSlide, 0);
    EXPECT_EQ(TrayLastSlide(), 0);
}

TEST_F(ReorganizeTest, FailedDeleteChangesNothingButTheRecord) {
    CheckedTray(3);
    WriteFile("T.CLR", "1\r\n2\r\n3\r\n");
    // Without T.001 the file of slide 2 cannot be deleted. Moving T.002 down anyway would make the
    // files disagree with the colours and the count, so all three stay as they are, though the
    // call still returns TRUE.
    fs::remove("T.001");
    EXPECT_EQ(DeleteSlideFiles(2), TRUE);
    EXPECT_EQ(ReadFile("T.002"), "S3");
    EXPECT_EQ(ReadFile("T.CLR"), "1\r\n2\r\n3\r\n");
    EXPECT_EQ(current_show().LastSlide, 2);
    EXPECT_EQ(TrayLastSlide(), 2);
}

// ---- view -----------------------------------------------------------------------------

TEST_F(ReorganizeTest, ViewShowsTheSlideUntilAKey) {
    CheckedTray(3);
    // Longer than the 16384 bytes of graphics memory, with a pattern that depends on the position,
    // so a slide loaded at a shifted offset would not match.
    WriteFile("T.001", SlideBytes(9));
    WriteFile("T.CLR", "1\r\n5\r\n");
    bool shown = false;
    Script(Typed("2") + std::deque{kEnter, Ch('x')}, [&](platform::Machine& m, int index) {
        if (index == 0) {
            EXPECT_EQ(Text(m, 23, 34, 14), " View Slide #_");
            EXPECT_EQ(Text(m, 25, 4, 30), "Enter a Number between 1 and 3");
        }
        if (index != 2) return;
        shown = true;
        EXPECT_EQ(m.mode(), platform::VideoMode::cga640);
        // The second line of the colour file belongs to slide 2; a wrong line would give 1.
        EXPECT_EQ(m.colour_select(), 5);
        EXPECT_TRUE(GraphicsText(m, 2, 4, "Slide # 2"));
        EXPECT_EQ(m.peek(0xB800, 16000), uint8_t(SlideBytes(9)[16000]));
    });
    EXPECT_EQ(ViewASlide(), TRUE);
    ExpectAllKeysUsed();
    EXPECT_TRUE(shown);
    EXPECT_EQ(machine_->mode(), platform::VideoMode::text80);
    EXPECT_EQ(menu_positions().ViewLoop, TRUE);
}

// ---- the menu -------------------------------------------------------------------------

TEST_F(ReorganizeTest, SlideNumberWidths) {
    // The width is the number of digits in the slide count; the pairs sit on both sides of each
    // step, such as 9 and 10.
    const std::pair<int, int> cases[] = {{1, 1},   {9, 1},   {10, 2},  {99, 2},
                                         {100, 3}, {999, 3}, {1000, 4}};
    for (auto [slides, w] : cases) EXPECT_EQ(SlideNumberWidth(slides), w) << slides;
}

// The menu box, title, rules, entries and key line with the first entry
// highlighted, as the menu waits for its first key.
TEST_F(ReorganizeTest, MenuScreenCellForCell) {
    CheckedTray(5);
    std::string screen;
    Script({kEsc}, [&](platform::Machine& m, int index) {
        if (index != 0) return;
        // The screen is copied while the menu waits and compared only after it has returned, so
        // later drawing cannot change it.
        screen = test_support::Dump(m);
        EXPECT_EQ(m.cursor().row, 8);  // row 9, column 50 counted from 0
        EXPECT_EQ(m.cursor().col, 49);
        EXPECT_TRUE(m.cursor().visible);
    });
    int bar = 0, menuReturn = 99;
    ReorganizeMenu(bar, menuReturn);
    ExpectAllKeysUsed();
    EXPECT_TRUE(test_support::MatchesGolden("reorganize_menu", screen));
}

TEST_F(ReorganizeTest, MenuHighlightWrapsAndIsNotKeptOnTheLast) {
    CheckedTray(5);
    bool checked = false;
    Script({kUp, kEnter}, [&](platform::Machine& m, int index) {
        if (index == 1) {  // Up from the first entry wraps to the last
            checked = true;
            // Entries 1 to 4 are on rows 4 to 7, and attribute 112 marks the highlighted one. The
            // letter at row 9, column 50 echoes its hot key.
            EXPECT_EQ(Attr(m, 4, 33), 15);
            EXPECT_EQ(Attr(m, 7, 33), 112);
            EXPECT_EQ(Text(m, 9, 50, 1), "E");
        }
    });
    int bar = 0, menuReturn = 99;
    ReorganizeMenu(bar, menuReturn);
    ExpectAllKeysUsed();
    EXPECT_TRUE(checked);
    EXPECT_EQ(menuReturn, FALSE);
    EXPECT_EQ(menu_positions().ReorganizeHighlight, 4);
    // Entry 4 is not kept: the next entry starts on 1; Down wraps 4 -> 1.
    Script({kUp, kDown, kDown, kEsc}, [&](platform::Machine& m, int index) {
        if (index == 0) {
            EXPECT_EQ(Attr(m, 4, 33), 112);
        }
        if (index == 2) {
            EXPECT_EQ(Attr(m, 4, 33), 112);
        }
        if (index == 3) {
            EXPECT_EQ(Attr(m, 5, 33), 112);
        }
    });
    ReorganizeMenu(bar, menuReturn);
    EXPECT_EQ(menuReturn, FALSE);
    EXPECT_EQ(menu_positions().ReorganizeHighlight, 2);
}

TEST_F(ReorganizeTest, HotKeysAndEnterStartTheirAction) {
    struct Case {
        std::deque<platform::KeyEvent> keys;
        std::string prompt;  // at row 23, column 34
    };
    const Case cases[] = {
        {{Ch('d'), kEsc}, "Delete Slide #_"},
        {{Ch('V'), kEsc}, " View Slide #_"},
        {{kDown, kEnter, kEsc}, "Delete Slide #_"},
    };
    // State carries over from case to case, as CheckedTray resets neither machine nor menus. Down
    // and Enter reach Delete only if the menu again starts on its first entry.
    for (const auto& c : cases) {
        CheckedTray(5);
        std::string seen;
        // The last key is the Esc meant for the prompt, so at this index the chosen action has
        // already drawn it.
        const int last = int(c.keys.size()) - 1;
        Script(c.keys, [&](platform::Machine& m, int index) {
            if (index == last) seen = Text(m, 23, 34, int(c.prompt.size()));
        });
        int bar = 0, menuReturn = 99;
        ReorganizeMenu(bar, menuReturn);
        ExpectAllKeysUsed();
        EXPECT_EQ(seen, c.prompt);
        EXPECT_EQ(menuReturn, TRUE) << "Esc at the prompt ends the action, not the menu";
    }
}

TEST_F(ReorganizeTest, LoopFlagsStartTheirActionAtOnce) {
    struct Case {
        int relocate, del, view;
        std::string prompt;  // at row 23
        int column;
    };
    const Case cases[] = {
        {TRUE, TRUE, TRUE, "Relocate Slide #", 21},
        {FALSE, TRUE, TRUE, "Delete Slide #", 34},
        {FALSE, FALSE, TRUE, " View Slide #", 34},
    };
    for (const auto& c : cases) {
        CheckedTray(5);
        MenuPositions& menus = menu_positions();
        menus.RelocateLoop = c.relocate;
        menus.DeleteLoop = c.del;
        menus.ViewLoop = c.view;
        std::string seen;
        Script({kEsc}, [&](platform::Machine& m, int) {
            seen = Text(m, 23, c.column, int(c.prompt.size()));
        });
        int bar = 0, menuReturn = 99;
        ReorganizeMenu(bar, menuReturn);
        ExpectAllKeysUsed();
        EXPECT_EQ(seen, c.prompt);
        EXPECT_EQ(menuReturn, TRUE);
    }
    EXPECT_EQ(menu_positions().ViewLoop, FALSE);
}

// Action R of the setup menu end to end: the check closes the gaps, a
// deletion repeats until Esc, E goes back.
TEST_F(ReorganizeTest, SetupActionRunsCheckMenuAndLoop) {
    Tray({0, 2, 5}, 0);
    WriteFile("T.CLR", "1\r\n2\r\n3\r\n");
    Script({Ch('D'), Ch('1'), kEnter, kEsc, Ch('E')});
    // The check turns files 0, 2 and 5 into 0, 1 and 2. D, 1 and Enter remove slide 1, the loop
    // flag reopens the prompt, Esc closes it and E leaves the menu. The colour lines go by place
    // in the tray, not by old file number, so 2 and 3 remain for slides 3 and 6.
    ReorganizeSlides();
    ExpectAllKeysUsed();
    EXPECT_EQ(Order(), (std::vector<int>{3, 6}));
    EXPECT_EQ(ReadFile("T.CLR"), " 2 \r\n 3 \r\n");
    EXPECT_EQ(TrayLastSlide(), 1);
    EXPECT_EQ(menu_positions().DeleteLoop, FALSE);
    EXPECT_EQ(menu_positions().SetupHighlight, 4);
}

}  // namespace
