// The opening: the splash in its exploding box, the title page that opens
// from the middle outwards, and the "GO" prompt of the manual mode.
#include <string>

#include "show_fixture.h"
#include "support/golden.h"

namespace showtest {
namespace {

class OpeningTest : public ShowRun {};

TEST_F(OpeningTest, SplashThenTitlePageThenGo) {
    Manual();
    std::string splash;
    double first = -1, last = -1;  // title page columns 40 and 2 opened
    on_idle_ = [&](Machine& m) {
        if (m.mode() != platform::VideoMode::text80) return;
        // The splash complete (its corners printed), the page not begun.
        if (splash.empty() && test_support::Attr(m, 25, 1) == 0x17 &&
            test_support::Attr(m, 12, 40) == 48)
            splash = test_support::Dump(m);
        if (first < 0 && test_support::Attr(m, 12, 40) == 112) first = m.now();
        if (last < 0 && test_support::Attr(m, 12, 2) == 112) last = m.now();
    };
    Run({{Ch('x'),
          [](Machine& m) {
              EXPECT_TRUE(test_support::MatchesGolden("title_page", test_support::Dump(m)));
          }},
         {Ch('q')}});
    EXPECT_TRUE(test_support::MatchesGolden("splash", splash));
    // 38 more column pairs, each after PaceDelay(4, "/"): one tick and a
    // bit, or two.
    EXPECT_GE(last - first, 38 * kTick - 0.01);
    EXPECT_LE(last - first, 38 * 2 * kTick + 0.01);
    // The title lines stay centred.
    EXPECT_EQ(lanterna::startup().TitleLines[0],
              std::string(30, ' ') + "Summer at the Lake" + std::string(30, ' '));
}

TEST_F(OpeningTest, WithoutAProducerThereIsNoProducedByLine) {
    WriteTray(4, {"BALL", "CANDY", "SODA"}, {}, "Title", "", "1987");
    Manual();
    Run({{Ch('x'),
          [](Machine& m) {
              EXPECT_EQ(test_support::Text(m, 13, 2, 76), std::string(76, ' '));
              EXPECT_EQ(test_support::Text(m, 11, 37, 7), " Title ");
              EXPECT_EQ(test_support::Text(m, 15, 37, 6), " 1987 ");
          }},
         {Ch('q')}});
}

}  // namespace
}  // namespace showtest
