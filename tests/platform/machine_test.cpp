/*
 * Checks the emulated PC from the outside, through its memory, ports, keys and clock. Each test
 * builds a fresh Machine, acts as the running program or the front end would, and reads the effect
 * back through another route, such as a poke seen in the adapter's own memory. Tests that depend
 * on time switch to the simulated clock, which they move with advance().
 */
#include "platform/machine/machine.h"

#include <gtest/gtest.h>

#include "platform/machine/frontend.h"

using namespace platform;

TEST(Machine, MemoryMapMirrorsVideoMemory) {
    Machine m;
    m.poke(0xB800, 0x4000, 0x41);  // 16 KiB on: wraps to offset 0
    EXPECT_EQ(m.cga_memory()[0], 0x41);
    // Segment 0xB900 lies 0x100 paragraphs of 16 bytes above 0xB800, so its offset 0 is byte
    // 0x1000 of the card's memory.
    EXPECT_EQ(m.peek(0xB900, 0), m.cga_memory()[0x1000]);
    Machine mono(Adapter::mono);
    mono.poke(0xB000, 0x1002, 0x42);  // 4 KiB monochrome memory is mirrored
    EXPECT_EQ(mono.mono_memory()[2], 0x42);
    // Only the installed card answers.
    mono.poke(0xB800, 0, 0x55);
    // An address that no installed card answers reads as 0xFF, and the poke before it leaves no
    // trace.
    EXPECT_EQ(mono.peek(0xB800, 0), 0xFF);
    EXPECT_EQ(m.peek(0xB000, 0), 0xFF);
}

TEST(Machine, HerculesSecondPageAnswersAtB800hOnceSwitchedOn) {
    Machine herc(Adapter::hercules);
    herc.poke(0xB800, 0, 0x55);
    EXPECT_EQ(herc.peek(0xB800, 0), 0xFF) << "page 1 is off at power-on";
    // Values 3 and 1 differ only in bit 1, the one that puts page 1 on the bus.
    herc.out(0x3BF, 3);
    herc.poke(0xB800, 0x100, 0x55);
    EXPECT_EQ(herc.peek(0xB800, 0x100), 0x55);
    EXPECT_EQ(herc.cga_memory()[0x100], 0x55) << "the graphics modes show it";
    herc.poke(0xB000, 2, 0x42);
    EXPECT_EQ(herc.peek(0xB000, 2), 0x42) << "page 0 stays";
    herc.out(0x3BF, 1);
    EXPECT_EQ(herc.peek(0xB800, 0x100), 0xFF) << "switched off again";
    Machine mono(Adapter::mono);
    mono.out(0x3BF, 3);
    mono.poke(0xB800, 0, 0x55);
    EXPECT_EQ(mono.peek(0xB800, 0), 0xFF) << "no such switch on a monochrome card";
}

TEST(Machine, EquipmentByteAndStartModeFollowTheAdapter) {
    struct {
        Adapter a;
        uint8_t bits;
        VideoMode mode;
    } cases[] = {{Adapter::cga, 0x20, VideoMode::text80},
                 {Adapter::mono, 0x30, VideoMode::mono80},
                 {Adapter::hercules, 0x30, VideoMode::mono80}};
    for (auto c : cases) {
        Machine m(c.a);
        EXPECT_EQ(m.peek(0x40, bios::equipment) & 0x30, c.bits);
        EXPECT_EQ(m.mode(), c.mode);
    }
}

TEST(Machine, KeysCarryShiftStateAndCapsLock) {
    Machine m;
    m.set_simulated(true);
    m.push_key({'6', 77, kb1::left_shift});
    KeyEvent k;
    ASSERT_TRUE(m.key_take(k));
    EXPECT_EQ(k.ch, '6');
    // The shift state follows the key last taken, not the one last pushed: below, 'B' with shift
    // is already waiting when the state reads 0 after 'a'.
    EXPECT_EQ(m.read_kb_status1() & 0x0F, kb1::left_shift);  // held until the next key
    m.set_lock(kb1::caps, true);
    m.push_key({'a', 30, 0});
    m.push_key({'B', 48, kb1::left_shift});
    ASSERT_TRUE(m.key_take(k));
    EXPECT_EQ(k.ch, 'A');
    EXPECT_EQ(m.read_kb_status1() & 0x0F, 0);
    ASSERT_TRUE(m.key_take(k));
    EXPECT_EQ(k.ch, 'b');
    EXPECT_FALSE(m.key_take(k));
}

TEST(Machine, InsertKeyFlipsTheToggleAndShowsHeldOnce) {
    Machine m;
    m.push_key({0, 82, 0});
    // The toggle flips on the push itself; no key_take() is needed.
    EXPECT_EQ(m.read_kb_status1() & kb1::insert, kb1::insert);
    // Reading the second status byte uses up the held bit, so the same read gives 0x80 first and 0
    // next.
    EXPECT_EQ(m.read_kb_status2() & 0x80, 0x80);
    EXPECT_EQ(m.read_kb_status2() & 0x80, 0);
    m.push_key({0, 82, 0});
    EXPECT_EQ(m.read_kb_status1() & kb1::insert, 0);
}

TEST(Machine, ClockTicksAndWrapsAtMidnight) {
    Machine m;
    m.set_simulated(true);
    EXPECT_EQ(m.time_of_day(), 12 * 3600.0);  // a simulated clock starts at noon
    m.set_time_of_day(3600.0);
    EXPECT_EQ(m.ticks(), uint32_t(3600.0 * kTicksPerSecond));
    m.set_time_of_day(86399.9);
    // 86399.9 + 0.2 passes 86400 by 0.1 s, so both the time and the tick count start again near
    // zero.
    m.advance(0.2);
    EXPECT_LT(m.time_of_day(), 0.2);
    EXPECT_LT(m.ticks(), 3u);
}

TEST(Machine, SpeakerPortsAreLoggedWithTimeStamps) {
    Machine m;
    m.set_simulated(true);
    std::vector<SpeakerChange> heard;
    int id = m.add_speaker_listener([&](const SpeakerChange& c) { heard.push_back(c); });
    // The divisor comes as low byte 0xA9, then high byte 0x04. These three writes make a single
    // log entry, recorded once 0x04A9 is complete.
    m.out(0x43, 0xB6);
    m.out(0x42, 0xA9);
    m.out(0x42, 0x04);
    m.out(0x61, m.in(0x61) | 3);
    m.advance(0.5);
    m.out(0x61, m.in(0x61) & ~3);
    m.remove_speaker_listener(id);
    m.out(0x61, 3);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].divisor, 0x04A9);
    EXPECT_EQ(heard[1].gate, 3);
    EXPECT_EQ(heard[2].gate, 0);
    EXPECT_NEAR(heard[2].t - heard[1].t, 0.5, 1e-3);
    // The last write came after the listener was removed: the log has it, the listener does not.
    EXPECT_EQ(m.speaker_log().size(), 4u);
}

namespace {

struct CountingFrontEnd : FrontEnd {
    int idles = 0;
    void idle(Machine& m) override {
        ++idles;
        // Idling must move the simulated clock, which does not run by itself.
        m.advance(0.001);
    }
    void present(Machine&) override {}
};

}  // namespace

TEST(Machine, EmptyPollsIdleTheFrontEnd) {
    Machine m;
    m.set_simulated(true);
    CountingFrontEnd fe;
    m.attach(&fe);
    KeyEvent k;
    for (int i = 0; i < 31; ++i) m.key_take(k);
    EXPECT_EQ(fe.idles, 0);  // a short run of empty polls does not idle
    // From the 32nd empty poll in a row each further one idles once, so 100 more polls give
    // exactly 100.
    for (int i = 0; i < 100; ++i) m.key_take(k);
    EXPECT_EQ(fe.idles, 100);
    m.push_key({'x', 45, 0});
    m.key_take(k);
    m.key_take(k);
    EXPECT_EQ(fe.idles, 100);  // a key found restarts the count
}

// A paste of 100 keys: the buffer keeps the first 15, the rest are lost with
// one short beep; a tone the program plays is not cut by it.
TEST(Machine, KeyBufferHoldsFifteenKeysAndBeepsWhenFull) {
    Machine m;
    m.set_simulated(true);
    for (int i = 0; i < 100; ++i) m.push_key({uint8_t('a' + i % 26), 30, 0});
    EXPECT_EQ(m.keys_waiting(), Machine::kKeyBufferKeys);
    const auto& log = m.speaker_log();
    // 85 keys are lost, yet the log holds one beep: gate on, then gate off at a later time.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].gate, 3);
    EXPECT_EQ(log[1].gate, 0);
    EXPECT_GT(log[1].t, log[0].t);
    KeyEvent k;
    for (int i = 0; i < 15; ++i) {
        ASSERT_TRUE(m.key_take(k));
        EXPECT_EQ(k.ch, uint8_t('a' + i % 26)) << i;
    }
    EXPECT_FALSE(m.key_take(k));

    m.clear_speaker_log();
    m.out(0x61, 3);  // the program's own tone
    // The buffer was emptied above, so 15 keys fit and the 16th overflows while the gate is
    // already open; no beep entries are added.
    for (int i = 0; i < 16; ++i) m.push_key({'x', 45, 0});
    ASSERT_EQ(m.speaker_log().size(), 1u);
    EXPECT_EQ(m.speaker_log()[0].gate, 3);
}
