// The intermission: the three glides and where they end, the candy box's
// label, the typed texts, drawing errors caught, and the music played
// once per name and cycle.
#include <string>
#include <vector>

#include "show_fixture.h"
#include "support/golden.h"

namespace showtest {
namespace {

class IntermissionTest : public ShowRun {
protected:
    void SetUp() override {
        ShowRun::SetUp();
        Manual();
    }
    // A manual show with one intermission; `check` sees its last picture
    // while it waits for a key.
    void Intermission(std::function<void(Machine&)> check) {
        Run({{Ch('x')}, {Ch('b')}, {kEnter, std::move(check)}, {Ch('q')}});
    }
    // Object o put with its capture's top-left corner at (x, y): its
    // rectangle one pixel in, a blank margin around it. Pixels for which
    // `skip` holds are not looked at.
    static void ExpectObject(Machine& m, int x, int y, const TestObject& o,
                             const std::function<bool(int, int)>& skip = {}) {
        platform::Graphics g(m);
        int wrong = 0;
        for (int py = y; py <= y + o.h + 4 && py < 200; ++py)
            for (int px = x; px <= x + o.w + 4 && px < 320; ++px) {
                if (skip && skip(px, py)) continue;
                const bool inside = px > x && px <= x + o.w && py > y && py <= y + o.h;
                if (g.point(px, py) != (inside ? o.colour : 0)) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << o.file << " at " << x << ", " << y;
    }
    // The pixels of colour 3 in a rectangle.
    static int Colour3(Machine& m, int x1, int y1, int x2, int y2) {
        platform::Graphics g(m);
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += g.point(x, y) == 3;
        return n;
    }
};

TEST_F(IntermissionTest, TheObjectsEndAtTheEdgesAndOnlyTheCandyBoxHasItsLabel) {
    // The label's pixels: the three lines in 8 x 8 cells.
    Machine ref(platform::Adapter::cga);
    ref.set_mode(platform::VideoMode::cga320);
    for (int row = 7; row <= 9; ++row)
        platform::Graphics(ref).text(row, 19,
                                     row == 7   ? "Loose Teeth"
                                     : row == 8 ? "   Brand   "
                                                : " Candy Bar ");
    const int labelPixels = Colour3(ref, 0, 0, 319, 199);
    ASSERT_GT(labelPixels, 100);

    struct Case {
        std::string tag;
        bool label;
    } cases[] = {{"' candybox", true},
                 {"' candy box", false},
                 {"' CANDYBOX", false},
                 {"' candybox ", false}};
    for (const Case& c : cases) {
        const TestObject& candy = kObjects[1];
        test_support::write_file(candy.file, ObjectFile(c.tag, candy.w, candy.h, candy.colour));
        Intermission([&](Machine& m) {
            EXPECT_EQ(m.mode(), platform::VideoMode::cga320) << c.tag;
            EXPECT_EQ(m.colour_select(), 9) << c.tag;  // light blue, palette 0
            ExpectObject(m, 0, 40, kObjects[0]);
            // Object 2's capture ends on the bottom line, object 3's on the
            // right edge.
            const int fallen = 195 - (candy.h + 1), ran = 315 - (kObjects[2].w + 1);
            // The label, captured with the picture, falls with it: its
            // cells (columns 19-29 of rows 7-9) one pixel right and 120 down.
            auto label = [&](int x, int y) { return x >= 145 && x <= 232 && y >= 168 && y <= 191; };
            ExpectObject(m, 127, fallen, candy, c.label ? label : std::function<bool(int, int)>{});
            EXPECT_EQ(Colour3(m, 145, 168, 232, 191), c.label ? labelPixels : 0) << c.tag;
            ExpectObject(m, ran, 0, kObjects[2]);
            // Nothing left where they started.
            EXPECT_EQ(platform::Graphics(m).point(131, 41), 0) << c.tag;
            EXPECT_EQ(platform::Graphics(m).point(130, 60), 0) << c.tag;
            EXPECT_EQ(platform::Graphics(m).point(80, 60), 0) << c.tag;
        });
    }
}

TEST_F(IntermissionTest, TheTextsAreTypedOneCharacterAFewTicksApart) {
    const std::string text = "Intermission";
    std::vector<double> typed(text.size() + 1, -1);
    on_idle_ = [&](Machine& m) {
        if (m.mode() != platform::VideoMode::cga320) return;
        for (size_t i = 1; i <= text.size(); ++i)
            if (typed[i] < 0 && TextShown(m, 10, 35 - int(i), text.substr(0, i)))
                typed[i] = m.now();
    };
    Intermission([&](Machine& m) {
        EXPECT_EQ(ScreenText(m, 10, 23, 12), "Intermission");
        EXPECT_EQ(ScreenText(m, 12, 10, 25), "Try our Cool Ice Cream...");
        EXPECT_EQ(ScreenText(m, 13, 10, 25), "Thirst Quenching Sodas...");
        EXPECT_EQ(ScreenText(m, 14, 9, 26), "And our Finest Candy Bars.");
    });
    for (size_t i = 2; i <= text.size(); ++i) {
        ASSERT_GT(typed[i - 1], 0) << i - 1;
        EXPECT_GE(typed[i] - typed[i - 1], kTick - 0.01)
            << i;  // 5/4 of a tick: one tick and a bit, or two
        EXPECT_LE(typed[i] - typed[i - 1], 2 * kTick + 0.01) << i;
    }
}

// Whatever is wrong with the third object, its step fails, the screen is
// selected again (and cleared) and the texts come back in full.
TEST_F(IntermissionTest, AnObjectThatCannotBeDrawnClearsTheScreenAndTheTextsComeBack) {
    const std::string good = ObjectFile("' soda", 12, 24, 3);
    const std::string header = "' soda\r\n'\r\n";
    struct Case {
        const char* what;
        std::string file;  // empty: no file
    } cases[] = {
        {"missing", ""},
        {"no apostrophe line", "' soda\r\n8,0,0,13,25\r\n18,4,0,0,0,0,0,0\r\n"},
        {"a word that is no hex", header + "8,0,0,13,25\r\n18,4,XYZ,0,0,0,0,0,0\r\n"},
        {"more words than declared", header + "2,0,0,13,25\r\n18,4,0,0,0,0,0,0,0,0,0\r\n"},
        {"a huge count", header + "99999999,0,0,13,25\r\n18,4\r\n"},
        {"wider than the screen", header + "3,0,0,13,25\r\n7D0,4,0,0\r\n"},
        {"an extent off the screen", std::string(good).replace(good.find("13,25"), 5, "13,999")},
    };
    for (const Case& c : cases) {
        std::filesystem::remove("SODA.DRA");
        if (!c.file.empty()) test_support::write_file("SODA.DRA", c.file);
        Intermission([&](Machine& m) {
            EXPECT_EQ(m.colour_select(), 9) << c.what;
            EXPECT_TRUE(test_support::MatchesGolden("intermission_texts", test_support::Dump(m)))
                << c.what;
        });
    }
}

TEST_F(IntermissionTest, AMissingFirstObjectLeavesTheOthersToGlide) {
    std::filesystem::remove("BALL.DRA");
    Intermission([&](Machine& m) {
        EXPECT_EQ(ScreenText(m, 10, 23, 12), "Intermission");
        EXPECT_EQ(Colour3(m, 0, 40, 30, 60), 0);
        ExpectObject(m, 315 - (kObjects[2].w + 1), 0, kObjects[2]);
    });
}

TEST_F(IntermissionTest, ThePlayerRunsOncePerMusicNameAndCycle) {
    struct Case {
        const char* what;
        std::vector<std::string> music;
        int cycles;
        bool settings;
        std::string runs;
    } cases[] = {
        {"two names, two cycles",
         {"SONG1", "", "SONG2"},
         2,
         true,
         "SONG1.MUS|3|2|\nSONG2.MUS|3|2|\nSONG1.MUS|3|2|\nSONG2.MUS|3|2|\n"},
        {"no cycles", {"SONG1"}, 0, true, ""},
        {"no settings file", {"SONG1"}, 3, false, ""},
        // Names no 8.3 file name could have are left out; blanks around a
        // name and what follows a zero byte do not count.
        {"odd names",
         {"MY SONG", "A>NUL", "X|Y", "  TUNE ", std::string("\0SKIP", 5), "-H"},
         1,
         true,
         "TUNE.MUS|3|2|\n-H.MUS|3|2|\n"},
        {"blanks only", {"        ", std::string(8, '\0')}, 1, true, ""},
    };
    for (const Case& c : cases) {
        std::filesystem::remove("ARGS.TXT");
        if (!c.settings) std::filesystem::remove("MUSICVAL.CFG");
        WriteTray(4, {"BALL", "CANDY", "SODA"}, c.music);
        lanterna::run_options().MusicCycles = c.cycles;
        Intermission([&](Machine& m) {
            EXPECT_EQ(PlayerRuns(), c.runs) << c.what;  // all played before the key wait
            EXPECT_EQ(m.mode(), platform::VideoMode::cga320) << c.what;
        });
        EXPECT_EQ(PlayerRuns(), c.runs) << c.what;
        if (!c.settings) test_support::write_file("MUSICVAL.CFG", " 3 , 2 \r\n");
    }
}

}  // namespace
}  // namespace showtest
