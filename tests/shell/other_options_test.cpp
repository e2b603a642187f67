#include "shell/other_options.h"

#include <filesystem>
#include <string>
#include <vector>

#include "app/menu_positions.h"
#include "app/music_settings.h"
#include "app/startup_facts.h"
#include "components/basic.h"
#include "other_options_fixture.h"
#include "shell/main_menu.h"
#include "support/env_scope.h"
#include "support/golden.h"

using namespace lanterna;
using namespace othertest;

namespace {

const char* const kItems[] = {"S)et Tempo/Pitch    ", "M)ake Screen Object ",
                              "C)reate Music       ", "E)xit to Main Menu  "};

class OtherMenuTest : public OtherRun {
protected:
    void ExpectHighlight(const platform::Machine& m, int entry, const std::string& context) {
        for (int k = 1; k <= 4; ++k) {
            const int row = 11 + k;
            EXPECT_EQ(Text(m, row, 35, 20), kItems[k - 1]) << context << " entry " << k;
            if (k == entry) {
                for (int col = 35; col < 55; ++col) EXPECT_EQ(Attr(m, row, col), 112) << context;
            } else {
                EXPECT_EQ(Attr(m, row, 35), 10) << context << " entry " << k;
                EXPECT_EQ(Attr(m, row, 36), 10) << context << " entry " << k;
                for (int col = 37; col < 55; ++col) EXPECT_EQ(Attr(m, row, col), 3) << context;
            }
        }
        EXPECT_EQ(Text(m, 18, 52, 1), std::string(1, kItems[entry - 1][0])) << context;
        EXPECT_EQ(Attr(m, 18, 52), 10) << context;
    }
};

// The menu box with its shadow, title, rules, entries and key line, the
// first entry highlighted, as the menu waits for its first key.
TEST_F(OtherMenuTest, MenuScreenCellForCell) {
    std::string screen;
    EXPECT_EQ(Menu({kEsc},
                   [&](platform::Machine& m, int index) {
                       if (index != 0) return;
                       screen = test_support::Dump(m);
                       EXPECT_TRUE(m.cursor().visible);
                       EXPECT_EQ(m.cursor().row, 17);
                       EXPECT_EQ(m.cursor().col, 51);
                       EXPECT_EQ(m.cursor().start & 0x1F, 7);
                   }),
              FALSE);
    EXPECT_TRUE(test_support::MatchesGolden("other_options_menu", screen));
}

TEST_F(OtherMenuTest, KeysMoveLeaveAndAct) {
    struct Case {
        std::deque<platform::KeyEvent> keys;
        int menuReturn;
        int highlight;  // OtherHighlight afterwards
        int nextEntry;  // the entry highlighted when the menu is entered again
    } cases[] = {
        {{kEsc}, FALSE, 1, 1},
        {{kUp, kEsc}, FALSE, 4, 1},  // wraps 1 -> 4; 4 starts again at 1
        {{kUp, kDown, kDown, kEsc}, FALSE, 2, 2},
        {{kDown, kDown, kDown, kDown, kEsc}, FALSE, 1, 1},  // 4 -> 1
        {{kDown, kDown, kEsc}, FALSE, 3, 3},
        {{Ch('e')}, FALSE, 4, 1},
        {{Ch('E')}, FALSE, 4, 1},
        {{kUp, kEnter}, FALSE, 4, 1},   // Enter on "E)xit"
        {{Ch('m'), kEsc}, TRUE, 2, 2},  // the screen object editor, left at its name
        {{kDown, kEnter, kEsc}, TRUE, 2, 2},
        {{Ch('x'), kF1, Ch('7'), kEsc}, FALSE, 1, 1},  // ignored keys
    };
    for (auto& c : cases) {
        Restart();
        EXPECT_EQ(Menu(c.keys), c.menuReturn);
        EXPECT_EQ(menu_positions().OtherHighlight, c.highlight);
        bool seen = false;
        Menu({kEsc}, [&](platform::Machine& m, int index) {
            if (index == 0) ExpectHighlight(m, c.nextEntry, "again");
            seen = true;
        });
        EXPECT_TRUE(seen);
    }
}

// The table of typical values and the entry line as they stand when the
// tempo field waits for its first key.
TEST_F(OtherMenuTest, TempoScreenCellForCell) {
    bool seen = false;
    EXPECT_EQ(
        Menu({Ch('s'), kEsc},
             [&](platform::Machine& m, int index) {
                 if (index != 1) return;
                 seen = true;
                 EXPECT_EQ(Text(m, 7, 24, 36), "Tempo & Pitch Values for Typical CPU");
                 EXPECT_EQ(Attr(m, 7, 24), 15);
                 EXPECT_EQ(Text(m, 8, 24, 36), std::string(36, '\xC4'));
                 EXPECT_EQ(Text(m, 10, 24, 36), "PC Type            Tempo       Pitch");
                 EXPECT_EQ(Text(m, 11, 24, 36), std::string(11, '\xC4') + std::string(8, ' ') +
                                                    std::string(5, '\xC4') + std::string(7, ' ') +
                                                    std::string(5, '\xC4'));
                 EXPECT_EQ(Text(m, 12, 24, 35), "4.77 MHz PC          10           1");
                 EXPECT_EQ(Text(m, 16, 24, 35), "16 MHz   386        -16          12");
                 EXPECT_EQ(Attr(m, 16, 24), 15);
                 EXPECT_EQ(Text(m, 18, 24, 36), "Fast 386 add one or more \".\" to each");
                 EXPECT_EQ(Text(m, 19, 29, 27), "note or rest in Music File.");
                 EXPECT_EQ(Text(m, 20, 21, 1), "\xCC");
                 EXPECT_EQ(Text(m, 20, 62, 1), "\xB9");
                 EXPECT_EQ(Attr(m, 20, 21), 13);
                 EXPECT_EQ(Text(m, 6, 21, 1), "\xC9");  // style 2: double lines
                 EXPECT_EQ(Attr(m, 23, 30), 0);         // the shadow
                 EXPECT_EQ(Text(m, 21, 26, 32), " Tempo \xCD\x10 ___  and  Pitch \xCD\x10 __ ");
                 EXPECT_EQ(Attr(m, 21, 26), 12);
             }),
        TRUE);
    EXPECT_TRUE(seen);
    EXPECT_EQ(menu_positions().TempoLoop, FALSE);
    EXPECT_EQ(menu_positions().OtherHighlight, 1);
    EXPECT_FALSE(std::filesystem::exists("MUSICVAL.CFG"));
}

// Tempo -16 ... 16 and pitch 1 ... 16 with Enter; anything else beeps and
// asks again. "N" at the question ends the loop.
TEST_F(OtherMenuTest, RangesBeepAndAskAgain) {
    struct Case {
        std::vector<std::string> tempos, pitches;
        int beeps;
        std::string file;
    } cases[] = {
        {{"-16"}, {"1"}, 0, "-16 , 1 \r\n"},
        {{"16"}, {"16"}, 0, " 16 , 16 \r\n"},
        {{"17", "-17", "10"}, {"0", "17", "1"}, 4, " 10 , 1 \r\n"},
        {{"", "3"}, {"", "2"}, 0, " 3 , 2 \r\n"},  // Enter on an empty field asks again
        {{"2.6"}, {"4"}, 0, " 3 , 4 \r\n"},        // to the nearest whole number
        {{"-.4"}, {".4", "3"}, 1, " 0 , 3 \r\n"},
    };
    for (auto& c : cases) {
        Restart();
        std::deque<platform::KeyEvent> keys{Ch('S')};
        for (auto& t : c.tempos) keys = keys + Line(t);
        for (auto& p : c.pitches) keys = keys + Line(p);
        keys.push_back(Ch('n'));
        EXPECT_EQ(Menu(keys), TRUE) << c.file;
        EXPECT_EQ(Beeps(), c.beeps) << c.file;
        EXPECT_EQ(ReadFile("MUSICVAL.CFG"), c.file);
        EXPECT_EQ(menu_positions().TempoLoop, FALSE) << c.file;
    }
}

// Esc in the pitch field edits it again; Esc in the tempo field leaves.
TEST_F(OtherMenuTest, EscLeavesTheTempoButNotThePitch) {
    EXPECT_EQ(Menu(K({Ch('S')}) + Line("5") + K({kEsc, kEsc}) + Line("2") + K({kEsc})), TRUE);
    EXPECT_EQ(ReadFile("MUSICVAL.CFG"), " 5 , 2 \r\n");
    EXPECT_EQ(music_settings().MusicTempo, 5);
    EXPECT_EQ(music_settings().MusicPitch, 2);
    EXPECT_EQ(menu_positions().TempoLoop, FALSE);
}

// An arrow key ends a field without the range test and without saving.
TEST_F(OtherMenuTest, ArrowKeyKeepsTheValueUnsaved) {
    menu_positions().TempoLoop = TRUE;
    EXPECT_EQ(Menu(Typed("99") + K({kDown})), TRUE);
    EXPECT_EQ(music_settings().MusicTempo, 99);
    EXPECT_EQ(music_settings().MusicPitch, 0);
    EXPECT_EQ(Beeps(), 0);
    EXPECT_EQ(menu_positions().TempoLoop, TRUE);
    EXPECT_FALSE(std::filesystem::exists("MUSICVAL.CFG"));

    Start();
    music_settings().MusicTempo = 1;
    EXPECT_EQ(Menu(K({Ch('S')}) + Line("4") + Typed("9") + K({kUp})), TRUE);
    EXPECT_EQ(music_settings().MusicTempo, 4);
    EXPECT_EQ(music_settings().MusicPitch, 0);  // not stored
    EXPECT_FALSE(std::filesystem::exists("MUSICVAL.CFG"));
}

// "Y" plays the test tune with the values as the player's arguments; the
// loop flag stays, so the next entry of the menu starts the action at once.
TEST_F(OtherMenuTest, TestTuneCommandAndTempoLoop) {
    struct Case {
        std::string tempo, pitch;
        platform::KeyEvent yes;
        std::string args;
    } cases[] = {
        {"10", "1", Ch('y'), "GREEN.TST 10 1\n"},
        {"-8", "6", kEnter, "GREEN.TST -8 6\n"},
        {"0", "12", Ch('Y'), "GREEN.TST 0 12\n"},
    };
    for (auto& c : cases) {
        Restart();
        FakePlayer();
        bool testing = false;
        EXPECT_EQ(Menu(K({Ch('S')}) + Line(c.tempo) + Line(c.pitch) + K({Ch('x'), c.yes}),
                       [&](platform::Machine& m, int index) {
                           if (index != 2 + int(c.tempo.size() + c.pitch.size()) + 1) return;
                           testing = true;  // at the question, before the answer
                           EXPECT_EQ(Text(m, 14, 28, 29), " Do you wish to Test [Y/N] ? ");
                           EXPECT_EQ(Attr(m, 14, 28), 49);
                           EXPECT_EQ(Attr(m, 12, 25), 49);
                       }),
                  TRUE);
        EXPECT_TRUE(testing);
        EXPECT_EQ(PlayerArgs(), c.args);
        EXPECT_EQ(Text(14, 27, 29), "Testing Tempo & Pitch Choices");
        EXPECT_EQ(menu_positions().TempoLoop, TRUE);
        EXPECT_EQ(PlayerCommand("GREEN.TST"),
                  "TRILLO.EXE " + c.args.substr(0, c.args.size() - 1) + " > NUL");

        // The next entry goes straight to the fields, showing the values.
        bool again = false;
        EXPECT_EQ(Menu({kEsc},
                       [&](platform::Machine& m, int index) {
                           if (index != 0) return;
                           again = true;
                           EXPECT_EQ(Text(m, 7, 24, 36), "Tempo & Pitch Values for Typical CPU");
                       }),
                  TRUE);
        EXPECT_TRUE(again);
        EXPECT_EQ(menu_positions().TempoLoop, FALSE);
    }
}

// The whole round from the main menu: after a test the fields come back by
// themselves over a fresh main menu; "N" at the question ends the loop.
TEST_F(OtherMenuTest, LoopThroughTheMainMenu) {
    FakePlayer();
    Keys(K({Ch('S')}) + Line("3") + Line("2") + K({Ch('Y')}) + K({kEnter, kEnter, Ch('N')}) +
         K({kEsc}));
    EnterSubMenu(2);
    EXPECT_FALSE(RanOut());
    EXPECT_EQ(PlayerArgs(), "GREEN.TST 3 2\n");
    EXPECT_EQ(menu_positions().TempoLoop, FALSE);
    EXPECT_EQ(startup().MenuReturn, FALSE);
    EXPECT_EQ(ReadFile("MUSICVAL.CFG"), " 3 , 2 \r\n");
}

// The built player renders the test tune to a WAV file.
TEST_F(OtherMenuTest, RealPlayerRendersTheTestTune) {
    const std::filesystem::path player =
        std::filesystem::path(LANTERNA_BINARY_DIR) / "src" / "player";
    if (!std::filesystem::exists(player / "trillo")) GTEST_SKIP() << "trillo is not built";
    std::filesystem::copy_file(
        std::filesystem::path(LANTERNA_SOURCE_DIR) / "assets" / "dist" / "GREEN.TST", "GREEN.TST");
    std::filesystem::create_directory("wav");
    const std::string wav = (folder_.path() / "wav").string();
    EnvScope wavScope("TRILLO_WAV", wav.c_str());
    EnvScope pathScope("PATH", player.string().c_str());
    EXPECT_EQ(Menu(K({Ch('S')}) + Line("0") + Line("1") + K({Ch('Y')})), TRUE);
    EXPECT_TRUE(std::filesystem::exists(folder_.path() / "wav" / "GREEN.wav"));
    EXPECT_GT(std::filesystem::file_size(folder_.path() / "wav" / "GREEN.wav"), 10000u);
}

}  // namespace
