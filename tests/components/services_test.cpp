/*
 * Checks the small keyboard, timing and speaker services by their effect on the simulated machine:
 * status bits in its memory, waiting keys, elapsed ticks and the speaker log. The tests share no
 * state beyond the machine and follow one pattern, a call and then a look at what changed.
 */
#include "components/services.h"

#include <gtest/gtest.h>

#include "components/basic.h"
#include "platform/machine/machine.h"
#include "support/keys.h"
#include "support/test_machine.h"

using namespace components;

namespace {

class Services : public test_support::MachineTest {};

}  // namespace

TEST_F(Services, KeyLockSwitchesStatusBits) {
    struct {
        void (*on)();
        void (*off)();
        uint8_t bit;
    } cases[] = {{CAPSON, CAPSOFF, 0x40},
                 {INSON, INSOFF, 0x80},
                 {NUMON, NUMOFF, 0x20},
                 {SCRLON, SCRLOFF, 0x10}};
    for (auto c : cases) {
        c.on();
        // The keyboard status byte at 0040:0017 has one bit for each of these locks.
        EXPECT_EQ(m.peek(0x40, 0x17) & c.bit, c.bit);
        c.off();
        EXPECT_EQ(m.peek(0x40, 0x17) & c.bit, 0);
    }
}

// An extended key comes back as a zero byte and its scan code, 72 or 'H' for Up. With no key
// waiting the old string is emptied.
TEST_F(Services, KeyPollGivesOneOrTwoCharacters) {
    std::string key = "junk";
    KEYPOLL(key);
    EXPECT_EQ(key, "");
    m.push_key(test_support::keys::kUp);
    m.push_key({'a', 30, 0});
    KEYPOLL(key);
    EXPECT_EQ(key, std::string("\0H", 2));
    KEYPOLL(key);
    EXPECT_EQ(key, "a");
    m.push_key({'x', 45, 0});
    m.push_key({'y', 21, 0});
    KBCLEAR();
    EXPECT_EQ(m.keys_waiting(), 0u);
}

// Parts of a tick are rounded up: 18.2 waits 19 ticks and 0.5 waits one.
TEST_F(Services, TickDelayWaitsTheTicks) {
    struct {
        double ticks;
        uint32_t min, max;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {18.2, 19, 19}, {0.5, 1, 1}};
    for (auto c : cases) {
        uint32_t start = m.ticks();
        TICKDELY(c.ticks);
        uint32_t elapsed = m.ticks() - start;
        EXPECT_GE(elapsed, c.min) << c.ticks;
        EXPECT_LE(elapsed, c.max) << c.ticks;
    }
    m.set_time_of_day(86400.0 - 0.1);
    // The clock starts again from 0 during this wait, which must still end.
    TICKDELY(5);  // across midnight
    EXPECT_LT(m.time_of_day(), 1.0);
}

TEST_F(Services, SpeakerFrequencyAndGate) {
    SPKFREQ(1000.0f);
    EXPECT_EQ(m.timer2_divisor(), 1193);
    // Frequency 0 has no divisor, so the old one stays.
    SPKFREQ(0.0f);
    EXPECT_EQ(m.timer2_divisor(), 1193);
    SPKON();
    EXPECT_EQ(m.speaker_gate(), 3);
    SPKOFF();
    EXPECT_EQ(m.speaker_gate(), 0);
}

// The four log entries are first tone set, gate on, second tone set, gate off.
TEST_F(Services, ErrorBuzzIsTwoShortTones) {
    m.clear_speaker_log();
    ERRBUZZ();
    const auto& log = m.speaker_log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].divisor, 1331);
    EXPECT_EQ(log[1].divisor, 1331);
    EXPECT_EQ(log[1].gate, 3);
    EXPECT_EQ(log[2].divisor, 1587);
    EXPECT_EQ(log[3].gate, 0);
    EXPECT_NEAR(log[2].t - log[1].t, 0.040, 0.005);
    EXPECT_NEAR(log[3].t - log[2].t, 0.040, 0.005);
}
