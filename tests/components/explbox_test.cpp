/*
 * Checks a box that grows out from its middle, by reading the simulated machine's screen and
 * speaker. ExplodingBox::run passes an Args to EXPLBOX while a speaker listener copies the screen
 * memory into steps whenever the tone changes, so a drawing that is over within one call can be
 * studied stage by stage. The tests compare frame characters and attributes in those pictures or
 * in the final screen. With sound off no pictures are taken, which leaves the final screen and the
 * speaker state. Rows and columns count from 1.
 */
#include "components/explbox.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "components/services.h"
#include "components/toolkit.h"
#include "platform/machine/machine.h"
#include "support/test_machine.h"

using namespace components;

namespace {

// None of these equals 7, the attribute of the blank screen, so the attribute alone tells a drawn
// cell from an untouched one.
constexpr int kFrameAttr = 4, kFillAttr = 48, kShadowAttr = 1, kTitleAttr = 4;
using Screen = std::array<uint8_t, 16384>;

// The default box leaves row 25 and columns 79-80 free for its shadow, and has no text inside.
struct Args {
    int top = 1, left = 1, bottom = 24, right = 78;
    double delay = 5;
    int style = 2;
    int shadowChar = 176, shadowAttr = kShadowAttr;
    std::string title = "BANNER";
    int titleAttr = kTitleAttr;
    int sound = 1;
    std::vector<std::string> text;
    int lastTextRow = 0;
};

class ExplodingBox : public test_support::MachineTest {
protected:
    // Runs the box and keeps a picture of the screen at each tone, that is
    // after each step's drawing.
    void run(const Args& a) {
        steps.clear();
        m.clear_speaker_log();
        int id = m.add_speaker_listener([&](const platform::SpeakerChange& c) {
            // A change of gate alone reports the old divisor again, so only a new divisor counts
            // as a step. The empty test lets the first picture through whatever last_divisor holds
            // from an earlier run.
            if (c.gate == 3 && (steps.empty() || c.divisor != last_divisor)) {
                steps.push_back(m.cga_memory());
                last_divisor = c.divisor;
            }
        });
        EXPLBOX(a.top, a.left, a.bottom, a.right, a.delay, a.style, kFrameAttr, kFillAttr,
                a.shadowChar, a.shadowAttr, a.title, a.titleAttr, a.sound, a.text, a.lastTextRow);
        m.remove_speaker_listener(id);
    }
    static uint8_t ch(const Screen& s, int row, int col) { return s[cell_offset(0, row, col)]; }
    static uint8_t at(const Screen& s, int row, int col) { return s[cell_offset(0, row, col) + 1]; }
    // Neighbouring entries with the same divisor are merged, since switching the gate logs the
    // divisor once more.
    std::vector<uint16_t> tones() const {
        std::vector<uint16_t> d;
        for (const auto& c : m.speaker_log()) {
            if (c.gate == 3 && (d.empty() || d.back() != c.divisor)) d.push_back(c.divisor);
        }
        return d;
    }
    std::vector<Screen> steps;
    uint16_t last_divisor = 0;
};

}  // namespace

TEST_F(ExplodingBox, SplashGrowsInTwelveStepsWithRisingTones) {
    const uint32_t start = m.ticks();
    run(Args{});
    const uint32_t elapsed = m.ticks() - start;
    // The speaker is switched on before the first tone is set: the first
    // picture is taken at switching on, before any drawing.
    ASSERT_EQ(steps.size(), 13u);
    steps.erase(steps.begin());
    struct Box {
        int top, left, bottom, right;
    };
    for (int k = 0; k < 12; ++k) {
        // A step adds one row above and below and three columns at either side: step 0 is rows
        // 12-13, columns 40-41, and step 10 is rows 2-23, columns 10-71. The last step goes to the
        // exact rectangle, as the progression would give columns 7-74.
        Box b = k < 11 ? Box{12 - k, 40 - 3 * k, 13 + k, 41 + 3 * k} : Box{1, 1, 24, 78};
        const Screen& s = steps[size_t(k)];
        EXPECT_EQ(ch(s, b.top, b.left), 201) << k;
        EXPECT_EQ(ch(s, b.top, b.right), 187) << k;
        EXPECT_EQ(ch(s, b.bottom, b.left), 200) << k;
        EXPECT_EQ(ch(s, b.bottom, b.right), 188) << k;
        EXPECT_EQ(at(s, b.top, b.left), kFrameAttr) << k;
        if (b.top > 1) {  // nothing beyond the box yet
            EXPECT_EQ(at(s, b.top - 1, b.left), 7) << k;
            EXPECT_EQ(at(s, b.top, b.left - 1), 7) << k;
            EXPECT_EQ(at(s, b.bottom, b.right + 1), 7) << k;
        }
        if (b.bottom - b.top > 1) {
            EXPECT_EQ(at(s, b.top + 1, b.left + 1), kFillAttr) << k;
        }
    }
    std::vector<uint16_t> want;
    for (int k = 0; k < 12; ++k)
        want.push_back(uint16_t(std::lround(1193180.0f / (1500.0f + 62.0f * k))));
    std::vector<uint16_t> got = tones();
    ASSERT_FALSE(got.empty());
    got.erase(got.begin());  // the divisor held when the speaker was switched on
    EXPECT_EQ(got, want);
    EXPECT_EQ(m.speaker_gate(), 0);
    // Twelve waits of 5 ticks.
    EXPECT_GE(elapsed, 60u);
    EXPECT_LE(elapsed, 61u);
}

TEST_F(ExplodingBox, TextIsRevealedAsTheBoxGrows) {
    Args a;
    a.text.assign(25, "");
    for (int i = 0; i < 60; ++i) a.text[12].push_back(char('A' + i % 26));
    a.text[3] = "short";
    a.text[20] = "beyond the last text row";
    a.lastTextRow = 19;
    run(a);
    ASSERT_EQ(steps.size(), 13u);
    // Step 1, columns 37-44: a blank, then characters 37-41 of the line.
    const Screen& s = steps[2];
    std::string row12;
    // By the k + 2 rule character 36 would fall on column 38, but the first column inside the
    // frame stays blank at every size, so the text starts with character 37.
    for (int c = 38; c <= 43; ++c) row12.push_back(char(ch(s, 12, c)));
    EXPECT_EQ(row12, " " + a.text[12].substr(36, 5));
    EXPECT_EQ(at(s, 12, 38), kFillAttr);
    EXPECT_EQ(ch(s, 12, 37), 186);
    EXPECT_EQ(ch(s, 12, 44), 186);
    // The full box: character k of a line at column k + 2.
    EXPECT_EQ(Text(12, 2, 61), " " + a.text[12]);
    EXPECT_EQ(Text(3, 3, 5), "short");
    EXPECT_EQ(Text(20, 2, 20), std::string(20, ' '));
    // The first, two-column box is drawn whole, corners and all.
    EXPECT_EQ(ch(steps[1], 12, 40), 201);
    EXPECT_EQ(ch(steps[1], 12, 41), 187);
}

// The title is written as "[ title ]" from column 3. The limit is 78 - 1 - 6 = 71 characters,
// which end at column 77; one more would run over the corner at 78. A longer title is dropped
// whole, not cut.
TEST_F(ExplodingBox, TitleAndShadow) {
    struct Case {
        const char* name;
        std::string title;
        int titleAttr, shadowAttr, shadowChar;
        bool titled, shadowed;
    } cases[] = {
        {"both", "BANNER", kTitleAttr, kShadowAttr, 176, true, true},
        {"no title with attribute 0", "BANNER", 0, kShadowAttr, 176, false, true},
        {"no title when empty", "", kTitleAttr, kShadowAttr, 176, false, true},
        {"no shadow with attribute 0", "BANNER", kTitleAttr, 0, 176, true, false},
        {"no shadow with character 0", "BANNER", kTitleAttr, kShadowAttr, 0, true, false},
        {"a title of right - left - 6 fits", std::string(71, 'T'), kTitleAttr, 0, 0, true, false},
        {"a longer title is left out", std::string(72, 'T'), kTitleAttr, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        // Setting the mode blanks the screen, so a title or shadow from the previous case cannot
        // pass for this one's.
        m.set_mode(platform::VideoMode::text80);
        Args a;
        a.sound = 0;
        a.title = c.title;
        a.titleAttr = c.titleAttr;
        a.shadowAttr = c.shadowAttr;
        a.shadowChar = c.shadowChar;
        run(a);
        if (c.titled) {
            EXPECT_EQ(Text(1, 3, int(c.title.size()) + 4), "[ " + c.title + " ]") << c.name;
            EXPECT_EQ(at(m.cga_memory(), 1, 3), kTitleAttr) << c.name;
        } else {
            EXPECT_EQ(Text(1, 3, 2), "\xCD\xCD") << c.name;
        }
        if (c.shadowed) {
            // The shadow lies one row down and two columns to the right of the box: columns 79-80
            // from row 2, and row 25 from column 3.
            for (int row = 2; row <= 25; ++row) {
                EXPECT_EQ(Text(row, 79, 2), "\xB0\xB0") << c.name << row;
                EXPECT_EQ(at(m.cga_memory(), row, 80), kShadowAttr) << c.name << row;
            }
            EXPECT_EQ(Text(25, 3, 77), std::string(77, '\xB0')) << c.name;
            EXPECT_EQ(Text(25, 1, 2), "  ") << c.name;
        } else {
            EXPECT_EQ(Text(2, 79, 2), "  ") << c.name;
            EXPECT_EQ(Text(25, 3, 3), "   ") << c.name;
        }
    }
}

// The speaker is on beforehand and run clears the log first, so the log holds only what EXPLBOX
// does: it may switch the gate off but never sound a tone.
TEST_F(ExplodingBox, SoundOffStillSwitchesTheSpeakerOff) {
    SPKON();
    Args a;
    a.sound = 0;
    run(a);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(m.speaker_gate(), 0);
    for (const auto& c : m.speaker_log()) EXPECT_EQ(c.gate, 0);
}

// Style 219 is taken as the character itself and used for corners and sides alike, where style 2
// draws double lines.
TEST_F(ExplodingBox, FrameStyleOfACharacterCode) {
    Args a;
    a.style = 219;
    a.sound = 0;
    a.shadowAttr = 0;
    run(a);
    EXPECT_EQ(Text(1, 1, 78).substr(0, 2), "\xDB\xDB");
    EXPECT_EQ(ch(m.cga_memory(), 24, 78), 219);
    EXPECT_EQ(ch(m.cga_memory(), 12, 1), 219);
    EXPECT_EQ(ch(m.cga_memory(), 12, 2), ' ');
}

TEST_F(ExplodingBox, OtherRectanglesStayInside) {
    struct Case {
        int top, left, bottom, right;
    } cases[] = {{5, 10, 9, 30}, {3, 20, 22, 24}, {2, 2, 10, 70}, {1, 1, 25, 80}, {4, 30, 8, 32}};
    for (const Case& c : cases) {
        m.set_mode(platform::VideoMode::text80);
        Args a;
        a.top = c.top, a.left = c.left, a.bottom = c.bottom, a.right = c.right;
        a.shadowAttr = 0;
        a.text.assign(26, std::string(80, 'x'));
        a.lastTextRow = 25;
        run(a);
        ASSERT_FALSE(steps.empty());
        // The last tone's picture cannot show anything drawn after that tone, so the final screen
        // is checked as well.
        steps.push_back(m.cga_memory());
        for (const Screen& s : steps) {
            for (int row = 1; row <= 25; ++row) {
                for (int col = 1; col <= 80; ++col) {
                    bool inside =
                        row >= c.top && row <= c.bottom && col >= c.left && col <= c.right;
                    if (!inside) {
                        ASSERT_EQ(at(s, row, col), 7)
                            << c.top << "," << c.left << " " << row << "," << col;
                    }
                }
            }
        }
        EXPECT_EQ(ch(m.cga_memory(), c.top, c.left), 201);
        EXPECT_EQ(ch(m.cga_memory(), c.bottom, c.right), 188);
    }
}

// Four rows or two columns are too few, while the test above draws boxes of five rows and of three
// columns. Reversed corners count as too small too. Even the shadow is left out, but the speaker
// is still switched off.
TEST_F(ExplodingBox, RectanglesTooSmallDrawNothing) {
    struct Case {
        int top, left, bottom, right;
    } cases[] = {{1, 1, 4, 78},  {1, 1, 3, 78},   {5, 5, 5, 5},
                 {10, 1, 1, 78}, {1, 10, 24, 11}, {1, 40, 24, 2}};
    SPKON();
    for (const Case& c : cases) {
        const auto before = m.cga_memory();
        Args a;
        a.top = c.top, a.left = c.left, a.bottom = c.bottom, a.right = c.right;
        run(a);
        EXPECT_EQ(before, m.cga_memory())
            << c.top << "-" << c.bottom << " " << c.left << "-" << c.right;
        EXPECT_EQ(m.speaker_gate(), 0);
    }
}
