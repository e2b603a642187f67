// An automatic show: slides on a timer, the keys during a wait, pause and
// resume, the same slide again after "#" or an intermission, and waits
// that end on whole seconds, across midnight too.
#include <string>
#include <vector>

#include "show_fixture.h"

namespace showtest {
namespace {

using lanterna::show_state;

class AutoShowTest : public ShowRun {
protected:
    // The final key, once " finis " is on screen; `check` sees the screen
    // then.
    static Step AtFinis(std::function<void(Machine&)> check = {}) {
        return {Ch('x'), std::move(check),
                [](Machine& m) { return TextShown(m, 25, 37, " finis "); }};
    }
    // How long each showing of slide k stayed: from its frame to the next
    // frame, or to `end` for the last one.
    std::vector<double> Stays(int k, bool number, double end) const {
        std::vector<double> stays;
        for (double t : FrameTimes(SlideFrame(k, number))) {
            const double next = FrameAfter(t);
            stays.push_back((next < 0 ? end : next) - t);
        }
        return stays;
    }
    // Every stay of 4.5 to 5.5 seconds, as many as `showings`.
    void ExpectFullWaits(int k, bool number, size_t showings, double end,
                         const std::string& what) const {
        const std::vector<double> stays = Stays(k, number, end);
        EXPECT_EQ(stays.size(), showings) << what << ": slide " << k;
        for (double stay : stays) {
            EXPECT_GE(stay, 4.5) << what << ": slide " << k;
            EXPECT_LE(stay, 5.5) << what << ": slide " << k;
        }
    }
};

TEST_F(AutoShowTest, EachSlideStaysFiveSecondsAndKeysThatDoNotActAreDropped) {
    Automatic(5);
    double end = 0;
    Run({
        {Ch('n'), {}, During(1, 1)},
        {Ch('P'), {}, During(2, 1)},
        {Ch('g'), {}, During(3, 1)},
        {Ch('i'), {}, During(4, 1)},
        AtFinis([&](Machine& m) {
            EXPECT_EQ(ShownSlide(m), 5);
            EXPECT_EQ(m.colour_select(), ColourOf(5));
            end = m.now();
        }),
    });
    for (int k = 1; k <= 5; ++k) ExpectFullWaits(k, false, 1, end, "no pause");
}

TEST_F(AutoShowTest, StopBrowseAndResumeAtTheStoppedSlide) {
    Automatic(5);
    auto on = [](int k) { return [k](Machine& m) { EXPECT_EQ(ShownSlide(m), k); }; };
    double end = 0;
    Run({
        {Ch('s'), {}, During(3, 1)},
        {Ch('p'), on(3)},
        {Ch('p'), on(2)},
        {Ch('N'), on(1)},
        {Ch('g'), on(2)},
        {Ch('5')},
        {kEnter},
        // The last slide while paused: no " finis ".
        {Ch('a'),
         [](Machine& m) {
             EXPECT_EQ(ShownSlide(m), 5);
             EXPECT_NE(ScreenText(m, 25, 37, 7), " finis ");
         }},
        AtFinis([&](Machine& m) { end = m.now(); }),
    });
    // Slide 3 again after A, with a full wait, then 4 and 5.
    const std::vector<double> threes = Stays(3, false, end);
    ASSERT_EQ(threes.size(), 2u);
    EXPECT_GE(threes[1], 4.5);
    EXPECT_LE(threes[1], 5.5);
    ExpectFullWaits(4, false, 1, end, "after A");
    const std::vector<double> fives = Stays(5, false, end);  // viewed once while paused
    ASSERT_EQ(fives.size(), 2u);
    EXPECT_GE(fives[1], 4.5);
    EXPECT_LE(fives[1], 5.5);
}

TEST_F(AutoShowTest, HashOrAnIntermissionDuringAWaitShowsTheSameSlideAgain) {
    Automatic(5);
    double end = 0;
    Run({
        {Ch('#'), {}, During(2, 2)},
        {Ch('b'), {}, During(3, 1, true)},
        {kEnter, [](Machine& m) { EXPECT_EQ(m.mode(), platform::VideoMode::cga320); },
         [](Machine& m) { return m.mode() == platform::VideoMode::cga320; }},
        AtFinis([&](Machine& m) { end = m.now(); }),
    });
    ExpectFullWaits(1, false, 1, end, "before #");
    EXPECT_EQ(FrameTimes(SlideFrame(2)).size(), 1u);
    ExpectFullWaits(2, true, 1, end, "after #");  // again, with its number
    const std::vector<double> threes = Stays(3, true, end);
    ASSERT_EQ(threes.size(), 2u);
    EXPECT_GE(threes[1], 4.5);  // a full wait after the intermission
    EXPECT_LE(threes[1], 5.5);
    ExpectFullWaits(4, true, 1, end, "after the intermission");
    ExpectFullWaits(5, true, 1, end, "after the intermission");
}

TEST_F(AutoShowTest, TenSlidesAtOneSecondTakeTenSeconds) {
    MakeShow(10);
    Automatic(1);
    double end = 0;
    Run({AtFinis([&](Machine& m) { end = m.now(); })});
    std::vector<double> shown;
    for (int k = 1; k <= 10; ++k) {
        const std::vector<double> times = FrameTimes(SlideFrame(k));
        ASSERT_EQ(times.size(), 1u) << k;
        shown.push_back(times[0]);
    }
    // The first wait ends on the next whole second; from then on every
    // slide takes one second, so nothing adds up.
    for (int k = 2; k < 10; ++k)
        EXPECT_NEAR(shown[size_t(k)] - shown[size_t(k - 1)], 1.0, kTick) << k;
    EXPECT_NEAR(end - shown[0], 10.0, 10 * kTick);
}

TEST_F(AutoShowTest, QTypedDuringTheTitlePageEndsTheShowBeforeTheFirstSlide) {
    Automatic(5);
    bool typed = false;
    on_idle_ = [&](Machine& m) {
        if (!typed && m.mode() == platform::VideoMode::text80 &&
            test_support::Attr(m, 11, 40) == 112) {
            typed = true;
            m.push_key(Ch('q'));
        }
    };
    Run({});
    EXPECT_TRUE(typed);
    for (int k = 1; k <= 5; ++k) EXPECT_TRUE(FrameTimes(SlideFrame(k)).empty()) << k;
    EXPECT_EQ(machine_->mode(), platform::VideoMode::text80);
}

TEST_F(AutoShowTest, TheShowEndsWhenTheHostEndsTheProgram) {
    Automatic(5);
    on_idle_ = [](Machine& m) {
        if (ShownSlide(m) == 2) m.request_quit();
    };
    Run({{Ch('x'), {}, [](Machine&) { return false; }}});  // a key that never comes
    EXPECT_EQ(FrameTimes(SlideFrame(2)).size(), 1u);
    EXPECT_TRUE(FrameTimes(SlideFrame(3)).empty());
    EXPECT_EQ(machine_->mode(), platform::VideoMode::text80);
}

TEST_F(AutoShowTest, AWaitEndsOnAWholeSecondAcrossMidnightToo) {
    struct Case {
        double start;  // time of day
        int seconds;
        double elapsed;  // until the whole second the wait rounds to
    } cases[] = {
        {43200.2, 5, 4.8},
        {43200.7, 5, 5.3},
        {86397.6, 5, 5.4},  // target 86403 is 3 after midnight
        {86399.9, 0, 0.1},  // target 86400: midnight itself
    };
    typist_ = &machine_.attach<ShowTypist>(std::deque<Step>{});
    for (const Case& c : cases) {
        machine_->set_time_of_day(c.start);
        const double before = machine_->now();
        std::string key = "x";
        lanterna::AdvanceWait(c.seconds, FALSE, key);
        EXPECT_NEAR(machine_->now() - before, c.elapsed, kTick) << c.start;
        EXPECT_EQ(key, "") << c.start;
    }
}

TEST_F(AutoShowTest, AWaitReturnsItsKeyAndDropsOthers) {
    machine_->set_time_of_day(43200);
    const double start = machine_->now();
    auto at = [&](double t) { return [&, t](Machine& m) { return m.now() >= start + t; }; };
    typist_ =
        &machine_.attach<ShowTypist>(std::deque<Step>{{Ch('n'), {}, at(1)}, {Ch('s'), {}, at(2)}});
    std::string key;
    lanterna::AdvanceWait(5, TRUE, key);
    EXPECT_EQ(key, "S");
    EXPECT_NEAR(machine_->now() - start, 2, 0.1);
}

}  // namespace
}  // namespace showtest
