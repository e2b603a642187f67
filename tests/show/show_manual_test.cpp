// A manual show: from "GO" to " finis ", the slide number, going to a
// slide, the index pages and the question after the intermission.
#include <string>

#include "show_fixture.h"
#include "support/golden.h"

namespace showtest {
namespace {

using lanterna::show_state;

class ManualShowTest : public ShowRun {
protected:
    void SetUp() override {
        ShowRun::SetUp();
        Manual();
    }
    // What is on the slide screen besides slide k's picture.
    enum class Over { nothing, finis, number };
    static void ExpectSlide(const Machine& m, int k, Over over, const std::string& what) {
        EXPECT_EQ(ShownSlide(m), k) << what;
        EXPECT_EQ(m.colour_select(), ColourOf(k)) << what;
        if (over == Over::nothing) {
            EXPECT_TRUE(Picture(m, k)) << what;
        }
        EXPECT_EQ(ScreenText(m, 25, 37, 7) == " finis ", over == Over::finis) << what;
        if (over == Over::number) {
            EXPECT_EQ(ScreenText(m, 25, 1, 1), std::to_string(k)) << what;
        }
    }
    // The "GO" prompt at the bottom right of the title page.
    static void ExpectGo(const Machine& m) {
        EXPECT_EQ(m.mode(), platform::VideoMode::text80);
        EXPECT_EQ(test_support::Text(m, 25, 78, 2), "GO");
        EXPECT_EQ(test_support::Attr(m, 25, 78), 0x17);
    }
    // The heading under index page p of `pages`, from column 20.
    static std::string Heading(int p, int pages) {
        const std::string rule = "\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550";
        return rule + "\u2561 Index Page " + std::to_string(p) + " of " + std::to_string(pages) +
               " \u255E" + rule;
    }
    // A step that checks that slide k is on screen with `over` before `key`.
    static Step On(int k, Over over, platform::KeyEvent key) {
        return {key, [=](Machine& m) {
                    ExpectSlide(m, k, over, "before " + std::string(1, char(key.ch)));
                }};
    }
};

TEST_F(ManualShowTest, FromGoToFinisWithTheSlideNumber) {
    Run({
        {Ch('x'), ExpectGo},
        On(1, Over::nothing, Ch('p')),  // P on the first slide does nothing
        On(1, Over::nothing, Ch('n')),
        On(2, Over::nothing, Ch('N')),
        On(3, Over::nothing, Ch('n')),
        On(4, Over::nothing, Ch('n')),
        On(5, Over::finis, Ch('n')),  // N on the last slide does nothing
        On(5, Over::finis, Ch('p')),
        On(4, Over::nothing, Ch('#')),
        On(4, Over::number, Ch('3')),
        // The number's cell blanked and the frame's corner drawn again: the
        // screen is the picture once more.
        On(4, Over::nothing, Ch('x')),
        On(4, Over::nothing, Ch('q')),
    });
    EXPECT_EQ(machine_->mode(), platform::VideoMode::text80);
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(test_support::Text(*machine_, row, 1, 80), std::string(80, ' '));
    EXPECT_FALSE(machine_->cursor().visible);
    EXPECT_EQ(platform::screen_attribute(), 7);
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(ManualShowTest, TheSlideNumberStaysOnForTheNextShow) {
    Run({{Ch('x')}, On(1, Over::nothing, Ch('#')), On(1, Over::number, Ch('q'))});
    Run({{Ch('x')}, On(1, Over::number, Ch('n')), On(2, Over::number, kEsc)});
    EXPECT_EQ(show_state().ShowNumber, TRUE);
}

TEST_F(ManualShowTest, GoToSlideTakesFiveDigitsAndBeepsAtBadNumbers) {
    // The prompt in its frame with the entry so far.
    auto prompt = [](const std::string& entry) {
        return [=](Machine& m) {
            EXPECT_EQ(ScreenText(m, 2, 4, 13), "Go To Slide #");
            EXPECT_EQ(ScreenText(m, 2, 17, 5), entry);
        };
    };
    // Refused: the beep, and the entry blanked for a new one.
    int beeps = 0;
    auto refused = [&](Machine& m) {
        EXPECT_EQ(Beeps(), ++beeps);
        prompt("     ")(m);
    };
    Run({
        {Ch('x')},
        On(1, Over::nothing, Ch('g')),
        {Ch('0'), prompt("     ")},
        {Ch('0')},
        {Ch('0')},
        {Ch('0'), prompt("000  ")},
        {Ch('4')},  // "00004": five digits end the entry without Enter
        {Ch('G'), [](Machine& m) { ExpectSlide(m, 4, Over::nothing, "slide 4"); }},
        {Ch('0')},
        {kEnter},  // 0
        {Ch('a'), refused},
        {Ch('b')},
        {Ch('c')},
        {kEnter},  // abc
        {Ch('6'), refused},
        {kEnter},  // above the last slide
        {Ch('1'), refused},
        {Ch('2')},
        {Ch('3')},
        {Ch('4')},
        {Ch('5')},  // 12345
        {Ch('2'), refused},
        {kEnter},
        // Slide 2; then Escape, and Enter on an empty entry, keep the prompt.
        {Ch('g'), [](Machine& m) { ExpectSlide(m, 2, Over::nothing, "slide 2"); }},
        {Ch('7')},
        {kEsc, prompt("7    ")},
        {Ch('g'), prompt("7    ")},
        {kEnter},
        {Ch('q'),
         [&](Machine& m) {
             EXPECT_EQ(ShownSlide(m), 2);
             prompt("     ")(m);
         }},
    });
    EXPECT_EQ(Beeps(), 4);
}

TEST_F(ManualShowTest, IndexPagesWithHeadingsAndBuzzes) {
    test_support::write_file("SHOW.INX",
                             IndexPage("first") + IndexPage("second") + std::string(100, 'x'));
    auto page = [&](int p, int buzzes) {
        return [=, this](Machine& m) {
            EXPECT_EQ(m.mode(), platform::VideoMode::text80);
            EXPECT_EQ(ScreenText(m, 25, 20, 41), Heading(p, 2)) << p;
            EXPECT_EQ(test_support::Attr(m, 25, 20), 13);
            EXPECT_EQ(test_support::Text(m, 2, 2, 17),
                      p == 1 ? "Index page first " : "Index page second");
            EXPECT_EQ(test_support::Attr(m, 2, 2), 49);
            EXPECT_EQ(Buzzes(), buzzes) << p;
        };
    };
    Run({
        {Ch('x')},
        On(1, Over::nothing, Ch('n')),
        On(2, Over::nothing, Ch('i')),
        {kPgDn,
         [](Machine& m) {
             EXPECT_TRUE(test_support::MatchesGolden("index_page", test_support::Dump(m)));
         }},
        {kDown, page(2, 0)},
        {kUp, page(2, 1)},
        {kPgUp, page(1, 1)},
        {kEnd, page(1, 2)},
        {kHome, page(2, 2)},
        {Ch('x'), page(1, 2)},
        {Ch('q'), page(1, 2)},
        On(2, Over::nothing, Ch('q')),
    });
}

TEST_F(ManualShowTest, AnEmptyIndexFileShowsPageOneOfNoneAndEndPageNone) {
    test_support::write_file("SHOW.INX", "");
    auto heading = [this](int p, int buzzes) {
        return [=, this](Machine& m) {
            EXPECT_EQ(ScreenText(m, 25, 20, 41), Heading(p, 0));
            EXPECT_EQ(test_support::Text(m, 2, 2, 78), std::string(78, ' '));
            EXPECT_EQ(Buzzes(), buzzes);
        };
    };
    Run({
        {Ch('x')},
        On(1, Over::nothing, Ch('I')),
        {kDown, heading(1, 0)},
        {kUp, heading(1, 1)},
        {kEnd, heading(1, 2)},
        {kEsc, heading(0, 2)},
        On(1, Over::nothing, Ch('q')),
    });
}

TEST_F(ManualShowTest, WithoutAnIndexFileIDoesNothing) {
    std::filesystem::remove("SHOW.INX");
    Run({{Ch('x')}, On(1, Over::nothing, Ch('i')), On(1, Over::nothing, Ch('q'))});
    EXPECT_FALSE(std::filesystem::exists("SHOW.INX"));
}

TEST_F(ManualShowTest, AfterTheIntermissionQAsksWhetherToQuit) {
    auto question = [](Machine& m) {
        EXPECT_EQ(m.mode(), platform::VideoMode::cga320);
        EXPECT_EQ(ScreenText(m, 25, 1, 11), "Quit [Y/N]?");
    };
    auto intermission = [](Machine& m) {
        EXPECT_EQ(m.mode(), platform::VideoMode::cga320);
        EXPECT_EQ(ScreenText(m, 10, 23, 12), "Intermission");
    };
    Run({
        {Ch('x')},
        On(1, Over::nothing, Ch('n')),
        On(2, Over::nothing, Ch('b')),
        {Ch('q'), intermission},
        {Ch('n'), question},  // the show goes on with the same slide
        On(2, Over::nothing, Ch('B')),
        {kEsc, intermission},
        {Ch('Y'), question},  // the show ends without waiting for a key
    });
    EXPECT_EQ(machine_->mode(), platform::VideoMode::text80);
}

}  // namespace
}  // namespace showtest
