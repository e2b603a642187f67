// The front ends' idle pacing: the calls right after a wait pass at once,
// and a wait lasts until the next tick only while the program reads the
// clock.
#include "platform/machine/idle_pacer.h"

#include <gtest/gtest.h>

#include "platform/machine/machine.h"

using namespace platform;

TEST(IdlePacer, WaitsForTicksOnlyWhileTheProgramReadsTheClock) {
    Machine m;
    IdlePacer p;
    p.open(m);
    m.key_available();  // a program polling the keyboard only
    EXPECT_FALSE(p.pass(m));
    EXPECT_EQ(p.longest_wait(), IdlePacer::kLongestWait);
    m.ticks();  // now it reads the clock
    EXPECT_FALSE(p.pass(m));
    EXPECT_LE(p.longest_wait(), 1 / kTicksPerSecond + IdlePacer::kPastTick);
    EXPECT_GT(p.longest_wait(), 0);
    m.key_available();
    EXPECT_FALSE(p.pass(m));
    EXPECT_LT(p.longest_wait(), IdlePacer::kLongestWait);  // remembered for a while
}

TEST(IdlePacer, CallsRightAfterAWaitPass) {
    Machine m;
    IdlePacer p;
    p.open(m);
    EXPECT_FALSE(p.pass(m));
    p.waited();
    int passed = 0;
    while (p.pass(m)) ++passed;
    EXPECT_EQ(passed, IdlePacer::kPasses);
    // A call that comes long after the one before does not pass.
    p.waited();
    EXPECT_TRUE(p.pass(m));
    m.advance(2 * IdlePacer::kPassGap);
    EXPECT_FALSE(p.pass(m));
}

TEST(IdlePacer, TicksAndTheirMoments) {
    Machine m;
    IdlePacer p;
    p.open(m);
    const double wait = p.until_tick(1);
    EXPECT_GT(wait, 0);
    EXPECT_LE(wait, 1 / kTicksPerSecond + IdlePacer::kPastTick);
    EXPECT_LE(p.until_tick(5), 5 / kTicksPerSecond + IdlePacer::kPastTick);
    EXPECT_NEAR(double(p.tick()), double(m.ticks()), 1.0);
}
