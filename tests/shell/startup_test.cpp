/*
 * Exercises the program's start from both ends: single steps such as HercArgument, TBINIT and
 * ReserveMemory are called directly, and whole runs go through Lanterna(). A whole run needs its
 * order kept: Start sets up the machine, then the command line, environment and files are
 * prepared, Script queues the input, and Lanterna() runs to its exit code. What the run left is
 * then read from the screen, the machine and startup(). Those facts, the environment variables and
 * the current directory belong to the whole process, so table rows set up again what they depend
 * on.
 */
#include "shell/startup.h"

#include <cstdlib>
#include <filesystem>

#include "app/startup_facts.h"
#include "components/basic.h"
#include "components/start_modules.h"
#include "shell_fixture.h"
#include "show_files/show_files.h"
#include "show_files/slide_move.h"
#include "support/interrupted_move.h"
#include "support/program_state.h"
#include "support/speaker.h"
#include "support/tray_record.h"

using namespace lanterna;
using platform::Adapter;
using test_support::Utf8Text;
namespace fs = std::filesystem;

namespace {

// Adds nothing to ShellRun but a suite name. Tests that need no machine use plain TEST instead.
class Startup : public shelltest::ShellRun {};

}  // namespace

// Only spaces count as blanks here: they may surround the word, but a leading tab, a space inside
// the word or anything after it gives FALSE.
TEST(HercArgument, WordInAnyCaseWithBlanksAround) {
    struct {
        const char* line;
        int expected;
    } cases[] = {{"HERC", TRUE},    {"herc", TRUE},   {"  herc  ", TRUE}, {" Herc", TRUE},
                 {"", FALSE},       {"   ", FALSE},   {"HERCX", FALSE},   {"HE RC", FALSE},
                 {"herc x", FALSE}, {"\therc", FALSE}};
    for (auto c : cases) EXPECT_EQ(HercArgument(c.line), c.expected) << '"' << c.line << '"';
}

// The result counts letters from 1 in either case, so "a:" gives 1, "d:" gives 4 and "z:" gives
// 26. Without a letter and colon in front it is 0, and a digit before the colon does not count.
TEST(DriveOfDirectory, OnlyADrivePrefixNamesADrive) {
    struct {
        const char* dir;
        int drive;
    } cases[] = {
        {"/usr/local/bin", 0}, {"C:\\TOOLS", 3}, {"d:\\show\\", 4}, {"a:", 1}, {"bin", 0}, {"", 0},
        {"1:\\x", 0},          {"z:/", 26}};
    for (auto c : cases) EXPECT_EQ(DriveOfDirectory(c.dir), c.drive) << c.dir;
}

// The high byte of the word carries the start line in its low five bits, the low byte the stop
// line. 0x2607 splits into 0x26 and 0x07: start 6, stop 7, and bit 0x20 hides the cursor. Bit 0x40
// alone does not hide it (0x4607), nor does a start below the stop line (0x1F07: 31 and 7).
TEST_F(Startup, CursorReadsTheBiosCursorType) {
    platform::Machine& m = Start(Adapter::cga);
    struct {
        uint16_t type;
        int start, stop, visible;
    } cases[] = {{0x0607, 6, 7, 1},   {0x2000, 0, 0, 0}, {0x2607, 6, 7, 0},
                 {0x0B0C, 11, 12, 1}, {0x4607, 6, 7, 1}, {0x1F07, 31, 7, 1}};
    for (auto c : cases) {
        // Written straight into the BIOS data area at segment 0x40, so CURSOR is tested on that
        // word alone.
        m.pokew(0x40, platform::bios::cursor_type, c.type);
        // No row expects -1, so an output that CURSOR failed to set would show.
        int start = -1, stop = -1, visible = -1;
        components::CURSOR(start, stop, visible);
        EXPECT_EQ(start, c.start) << std::hex << c.type;
        EXPECT_EQ(stop, c.stop) << std::hex << c.type;
        EXPECT_EQ(visible, c.visible) << std::hex << c.type;
    }
}

TEST_F(Startup, TbinitFollowsTheStartUpMode) {
    struct {
        Adapter adapter;
        int segment, blockStart, blockStop, halfStart, halfStop;
    } cases[] = {{Adapter::cga, 0xB800, 0, 7, 4, 7},
                 {Adapter::mono, 0xB000, 0, 13, 5, 13},
                 {Adapter::hercules, 0xB000, 0, 13, 5, 13}};
    for (auto c : cases) {
        Start(c.adapter);
        int seg = 0, a = -1, b = -1, h1 = -1, h2 = -1;
        components::TBINIT(seg, a, b, h1, h2);
        EXPECT_EQ(seg, c.segment);
        EXPECT_EQ(a, c.blockStart);
        EXPECT_EQ(b, c.blockStop);
        EXPECT_EQ(h1, c.halfStart);
        EXPECT_EQ(h2, c.halfStop);
    }
}

TEST(MenuTables, ExactEntriesOfOneWidthEach) {
    // The tables live in the shared startup() facts, so whatever an earlier test left there is
    // cleared first.
    test_support::ResetProgramState();
    FillMenuTables();
    FillReorganizeMenu();
    const StartupFacts& start = startup();
    EXPECT_EQ(start.MainMenuItems,
              (std::vector<std::string>{"S)etup Slide Show", "O)ther Options   ",
                                        "R)un Slide Show  ", "Q)uit Slide Show "}));
    EXPECT_EQ(start.SetupMenuItems,
              (std::vector<std::string>{"U)se which Snapshots ", "C)reate Title Page   ",
                                        "I)ntermission Options", "R)eorganize Slides   ",
                                        "M)ake Index to Slides", "S)et Color for Slides",
                                        "E)xit to Main Menu   "}));
    EXPECT_EQ(start.OtherMenuItems,
              (std::vector<std::string>{"S)et Tempo/Pitch    ", "M)ake Screen Object ",
                                        "C)reate Music       ", "E)xit to Main Menu  "}));
    EXPECT_EQ(start.RunMenuItems,
              (std::vector<std::string>{"U)se which Snapshots", "A)utomatic Advance  ",
                                        "M)usic Cycles       ", "T)oggle Dissolve    ",
                                        "R)un Slide Show     ", "E)xit to Main Menu  "}));
    EXPECT_EQ(start.ReorganizeMenuItems,
              (std::vector<std::string>{"R)elocate a Slide  ", "D)elete a Slide    ",
                                        "V)iew a Slide      ", "E)xit to Setup Menu"}));
    for (const auto* table : {&start.MainMenuItems, &start.SetupMenuItems, &start.OtherMenuItems,
                              &start.RunMenuItems, &start.ReorganizeMenuItems})
        for (const std::string& item : *table) {
            // Width is compared within one table only: main menu entries are 17 characters wide,
            // setup entries 21. A longer new entry means padding all the others of its table.
            EXPECT_EQ(item.size(), table->front().size()) << item;
            EXPECT_EQ(item[1], ')') << item;
        }
}

TEST(ListSpace, FourListsOf101) {
    test_support::ResetProgramState();
    CreateListSpace();
    // With 101 entries the highest valid index is 100.
    EXPECT_EQ(startup().CountList.size(), 101u);
    EXPECT_EQ(startup().NameList.size(), 101u);
    EXPECT_EQ(startup().ShowList.size(), 101u);
    EXPECT_EQ(startup().MarkList.size(), 101u);
}

TEST_F(Startup, MemoryCheckRefusesBelow222152Bytes) {
    struct {
        const char* setting;
        int goOn;
    } cases[] = {{"222151", FALSE}, {"0", FALSE}, {"222152", TRUE}, {"100000000", TRUE}};
    for (auto c : cases) {
        // Started again for each row, because the accepting rows come after refusing ones and
        // expect row 1 to be blank.
        Start(Adapter::cga);
        ::setenv("LANTERNA_FREE_MEMORY", c.setting, 1);
        // A value no row expects, so ReserveMemory has to set the answer itself on both paths.
        int goOn = 99;
        ReserveMemory(goOn);
        EXPECT_EQ(goOn, c.goOn) << c.setting;
        platform::ScreenText s = Now();
        if (c.goOn == FALSE) {
            EXPECT_EQ(Utf8Text(s, 1, 1, 34), "Not enough memory to run LANTERNA.");
            EXPECT_EQ(Utf8Text(s, 2, 1, 33), "Execution of LANTERNA terminated.");
        } else {
            // Three columns are enough, since the refusal would begin in column 1.
            EXPECT_EQ(Utf8Text(s, 1, 1, 3), "   ");
        }
    }
}

TEST_F(Startup, NotEnoughMemoryEndsBeforeTheMenu) {
    Start(Adapter::cga);
    ::setenv("LANTERNA_FREE_MEMORY", "222151", 1);
    Script("key q");
    EXPECT_EQ(Lanterna(), kExitStartFailed);
    // Unlike the display notices below, this message is still on the screen once Lanterna() has
    // returned.
    EXPECT_EQ(Utf8Text(Now(), 1, 1, 34), "Not enough memory to run LANTERNA.");
}

// The notice of a card without graphics, or of a Hercules card without
// HERC, as it stands while the program waits.
TEST_F(Startup, NoticesOfTheDisplayChecks) {
    // The third row shows that "hercules" does not pass for HERC: it gets the same notice as an
    // empty command line.
    struct Case {
        Adapter adapter;
        const char* commandLine;
        int titleRow, titleCol;
        const char* title;
        int lineRow, lineCol;
        const char* line;
    } cases[] = {
        {Adapter::mono, "", 8, 34, " WARNING ", 10, 8,
         "You have no graphics display adapter installed in your computer."},
        {Adapter::hercules, "", 8, 28, " PROGRAM TERMINATED ", 10, 10,
         "A Hercules Graphics Card Detected - You must Run MONOVIEW."},
        {Adapter::hercules, "hercules", 8, 28, " PROGRAM TERMINATED ", 10, 10,
         "A Hercules Graphics Card Detected - You must Run MONOVIEW."},
    };
    for (const Case& c : cases) {
        platform::Machine& m = Start(c.adapter);
        startup().CommandLine = c.commandLine;
        const platform::Cursor before = m.cursor();
        // Shorter than the notice's 15 seconds, so the script ends while the notice is up and
        // AtEnd() holds that screen. Now() reads the screen after the return.
        Script("wait 1");
        EXPECT_EQ(Lanterna(), kExitStartFailed);
        const platform::ScreenText& s = AtEnd();
        EXPECT_EQ(Utf8Text(s, c.titleRow, c.titleCol, std::string(c.title).size()), c.title);
        EXPECT_EQ(s.attr(c.titleRow, c.titleCol), 0x0F);
        EXPECT_EQ(Utf8Text(s, c.lineRow, c.lineCol, std::string(c.line).size()), c.line);
        EXPECT_EQ(s.attr(c.lineRow, c.lineCol), 0x07);
        EXPECT_EQ(Utf8Text(s, 12, 15, 48), "You cannot use the graph making abilities of the");
        EXPECT_EQ(s.attr(12, 15), 0x07);
        EXPECT_EQ(Utf8Text(s, 14, 26, 25), "Lanterna Utility program.");
        EXPECT_EQ(s.attr(14, 26), 0x0F);
        EXPECT_EQ(Utf8Text(s, 18, 12, 54),
                  "This message will remain on the screen for 15 seconds.");
        EXPECT_EQ(s.attr(18, 12), 0x07);
        // Afterwards: a clean screen and the cursor as it was.
        platform::ScreenText after = Now();
        for (int row = 1; row <= 25; ++row)
            EXPECT_EQ(Utf8Text(after, row, 1, 80), std::string(80, ' '));
        // This cell lay inside the bright title in every row (columns 34-42 or 28-47), so it shows
        // that the attributes were reset as well as the text.
        EXPECT_EQ(after.attr(8, 34), 0x07);
        EXPECT_EQ(m.cursor().start, before.start);
        EXPECT_EQ(m.cursor().stop, before.stop);
        EXPECT_EQ(m.cursor().visible, before.visible);
        // The two-tone beep before the notice: 899 Hz, then 759 Hz, then off.
        std::vector<uint16_t> divisors;
        // Gate 3 means timer gate and speaker data are both on. Repeats of the same divisor are
        // merged, which leaves one entry per tone in the order played.
        for (const platform::SpeakerChange& change : m.speaker_log())
            if (change.gate == 3 && (divisors.empty() || divisors.back() != change.divisor))
                divisors.push_back(change.divisor);
        // The timer runs at about 1,193,180 Hz: divided by 899 that is 1327, by 759 it is 1572.
        EXPECT_EQ(divisors, (std::vector<uint16_t>{1327, 1572}));
        // An assertion rather than an expectation, because back() on an empty log is undefined.
        ASSERT_FALSE(m.speaker_log().empty());
        EXPECT_EQ(m.speaker_log().back().gate, 0);
    }
}

// The two-tone beep (about 0.66 s) comes before the wait.
TEST_F(Startup, NoticeWaitsFifteenSecondsOrOneKey) {
    // Without a key the run takes 0.66 + 15 = 15.66 seconds; with one waiting, only the beep's
    // 0.66. The long "wait 100" keeps the script from ending before the notice does.
    struct {
        const char* script;
        double least, most;
    } cases[] = {
        {"wait 100", 15.6, 16.2}, {"key x\nwait 100", 0.6, 1.2}, {"key Esc\nwait 100", 0.6, 1.2}};
    for (auto c : cases) {
        platform::Machine& m = Start(Adapter::mono);
        Script(c.script);
        const double start = m.now();
        EXPECT_EQ(Lanterna(), kExitStartFailed);
        EXPECT_GE(m.now() - start, c.least) << c.script;
        EXPECT_LE(m.now() - start, c.most) << c.script;
        // The notice must have ended by its own time limit or by the key, not because the script
        // was used up.
        EXPECT_FALSE(ScriptRanOut()) << c.script;
        // The key that ends the notice is consumed, so none is left for whatever reads the
        // keyboard next.
        EXPECT_EQ(m.keys_waiting(), 0u);
    }
}

// These are spellings HercArgument accepts; the same card without the word stops at the notice
// tested above.
TEST_F(Startup, HerculesWithHercGoesOnInMonochrome) {
    for (const char* line : {"HERC", "herc", "  herc  "}) {
        Start(Adapter::hercules);
        startup().CommandLine = line;
        Script("expect 7 37 Main Menu");
        EXPECT_EQ(Lanterna(), kExitQuit) << line;
        EXPECT_EQ(EndMessage(), "") << line;
        EXPECT_EQ(startup().HerculesMode, TRUE);
        EXPECT_EQ(startup().AdapterFlags, 66);
        EXPECT_EQ(startup().ScreenSegment, 0xB000);
    }
}

TEST_F(Startup, ColourCardSetsTheStartUpValues) {
    Start(Adapter::cga);
    Script("expect 7 37 Main Menu");
    EXPECT_EQ(Lanterna(), kExitQuit);
    EXPECT_EQ(EndMessage(), "");
    const StartupFacts& start = startup();
    EXPECT_EQ(start.AdapterFlags, 129);
    EXPECT_EQ(start.HerculesMode, FALSE);
    EXPECT_EQ(start.ScreenSegment, 0xB800);
    // Title lines start as 78 blanks, not as empty strings, so a line has its full width before
    // any title is set.
    for (const std::string& line : start.TitleLines) EXPECT_EQ(line, std::string(78, ' '));
    EXPECT_EQ(start.ReorganizeMenuItems.size(), 4u);
    EXPECT_FALSE(components::toolkit().RetraceWait);
}

TEST_F(Startup, ProgramFileNowhere) {
    platform::Machine& m = Start(Adapter::cga, false);
    // PATH is replaced by this empty folder, so a copy of the program elsewhere on the host cannot
    // be found.
    fs::create_directories(folder_.path() / "empty");
    ::setenv("PATH", (folder_.path() / "empty").c_str(), 1);
    Script("key q");
    EXPECT_EQ(Lanterna(), kExitStartFailed);
    platform::ScreenText s = Now();
    EXPECT_EQ(Utf8Text(s, 12, 10, 60),
              "You must check into LANTERNA's path before you run LANTERNA.");
    EXPECT_EQ(s.attr(12, 10), 0x07);
    EXPECT_EQ(Utf8Text(s, 13, 1, 80), std::string(80, ' '));
    EXPECT_EQ(Utf8Text(s, 14, 18, 42), "Execution of LANTERNA has been terminated.");
    EXPECT_EQ(s.attr(14, 18), 0x0F);
    EXPECT_TRUE(m.cursor().visible);
    EXPECT_EQ(platform::screen_attribute(), 0x07);
    // A failed search leaves the current directory where it was.
    EXPECT_EQ(fs::current_path(), folder_.path());
}

// A program file in the current folder wins over one along PATH, and the directory stays.
// Otherwise the program moves into the PATH folder that holds the file, passing over existing
// folders without it: "one:two" ends in "two".
TEST_F(Startup, ProgramFileFoundHereOrAlongPath) {
    struct {
        bool here;
        const char* pathEntries;  // under the test folder, ":"-separated
        const char* whereFound;   // folder that holds the program file
        const char* expectedCwd;  // "" = the test folder
    } cases[] = {
        {true, "bin", "bin", ""},
        {false, "none:bin", "bin", "bin"},
        {false, "bin", "bin", "bin"},
        {false, "one:two", "two", "two"},
    };
    for (auto c : cases) {
        Start(Adapter::cga, c.here);
        std::string path;
        for (std::string entry :
             {std::string("none"), std::string("bin"), std::string("one"), std::string("two")})
            fs::create_directories(folder_.path() / entry);
        std::string entries = c.pathEntries;
        size_t from = 0;
        // Puts the test folder before each entry: "none:bin" is cut at 4 into "none" and, from 5
        // on, "bin", and both are joined again with ':'.
        while (from <= entries.size()) {
            size_t colon = entries.find(':', from);
            std::string entry =
                entries.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
            if (!path.empty()) path += ':';
            path += (folder_.path() / entry).string();
            // Needed before the next step: npos + 1 wraps to 0 and the split would start over
            // without end.
            if (colon == std::string::npos) break;
            from = colon + 1;
        }
        shelltest::touch(folder_.path() / c.whereFound / "LANTERNA");
        ::setenv("PATH", path.c_str(), 1);
        Script("expect 7 37 Main Menu");
        EXPECT_EQ(Lanterna(), kExitQuit) << c.pathEntries;
        EXPECT_EQ(EndMessage(), "");
        fs::path expected =
            std::string(c.expectedCwd).empty() ? folder_.path() : folder_.path() / c.expectedCwd;
        EXPECT_EQ(fs::current_path(), expected) << c.pathEntries;
        // The program's change of directory outlasts Lanterna(), so the next row has to be brought
        // back to the test folder.
        fs::current_path(folder_.path());
        fs::remove(folder_.path() / c.whereFound / "LANTERNA");
        // Otherwise a copy left here by the first row would be found before the PATH entries of
        // the later rows. Removing a file that does not exist is no error.
        fs::remove(folder_.path() / "lanterna");
    }
}

// A relocation cut short by a kill is finished at the next start, with its
// notice before the main menu; the journal is gone.
TEST_F(Startup, AnInterruptedMoveIsFinishedAtStart) {
    Start(Adapter::cga);
    // File numbers start at 0 and slides at 1: file 0 holds "S1", file 2 holds "S3". The contents
    // thus tell later which slide went where.
    for (int n = 0; n < 3; ++n)
        test_support::write_file(NumberedFileName("T", n), "S" + std::to_string(n + 1));
    test_support::write_file("T.CLR", " 1 \r\n 2 \r\n 3 \r\n");
    test_support::write_file("T.TIT", test_support::TrayRecordBytes("", "", "", 2));
    // Slide 3 goes to place 1, and slides 1 and 2 each move down one.
    SlideMove move = PlanRelocation("T", 2, 3, 1);
    move.colours = SlideMove::Colours::rewritten;
    // The colours follow their slides: 1, 2, 3 becomes 3, 1, 2, the same order the files must end
    // in.
    move.newColours = {3, 1, 2};
    test_support::LeaveInterruptedMove(move, 2, false);
    Script("expect 7 37 Main Menu");
    EXPECT_EQ(Lanterna(), kExitQuit);
    EXPECT_EQ(EndMessage(), "");
    // The expected order written as a formula: n = 0 gives (0 + 2) % 3 + 1 = 3, n = 1 gives 1 and
    // n = 2 gives 2.
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(test_support::read_file(NumberedFileName("T", n)),
                  "S" + std::to_string((n + 2) % 3 + 1));
    EXPECT_EQ(test_support::read_file("T.CLR"), " 3 \r\n 1 \r\n 2 \r\n");
    EXPECT_FALSE(fs::exists(platform::Dos::kJournalName));
    EXPECT_EQ(test_support::ToneStarts(m, test_support::kBeepDivisor), 1) << "the notice";
}
