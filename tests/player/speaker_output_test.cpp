/*
 * Sounds the speaker by writing to the timer and speaker ports of a simulated Machine while a
 * SpeakerOutput renders to a WAV file, then loads that file and measures it. Each test lets the
 * output go out of scope before loading, since its destructor finishes the file. The times checked
 * are sums of the advance() calls, so changing one call shifts the windows measured after it.
 */
#include "platform/audio/speaker_output.h"

#include <gtest/gtest.h>

#include "platform/machine/machine.h"
#include "sound_measure.h"
#include "support/temp_folder.h"

using namespace platform;
using test_support::TempFolder;

namespace {

// The divisor goes in low byte first: 1193 is 0x04A9, sent as 0xA9 and then 0x04. The speaker bits
// come last, so a tone starting from quiet already has its divisor, and the other bits of port
// 0x61 are kept.
void tone(Machine& m, uint16_t divisor) {
    m.out(0x43, 0xB6);
    m.out(0x42, uint8_t(divisor & 0xFF));
    m.out(0x42, uint8_t(divisor >> 8));
    m.out(0x61, uint8_t(m.in(0x61) | 3));
}

void quiet(Machine& m) { m.out(0x61, uint8_t(m.in(0x61) & 0xFC)); }

constexpr double kTick = 1.0 / kTicksPerSecond;

}  // namespace

TEST(SpeakerOutput, TwoToneBeepMeasuresItsFrequenciesAndLengths) {
    TempFolder tmp;
    std::string wav = tmp.file("beep.wav");
    Machine m;
    m.set_simulated(true);
    {
        std::string error;
        auto out = audio::SpeakerOutput::to_wav(m, wav, error);
        ASSERT_TRUE(out) << error;
        m.advance(0.2);
        tone(m, uint16_t(kPitClock / 899));
        m.advance(6 * kTick);
        tone(m, uint16_t(kPitClock / 759));
        m.advance(6 * kTick);
        quiet(m);
        m.advance(0.5);
    }  // the destructor finishes the file
    auto s = sound_measure::load(wav);
    ASSERT_EQ(s.rate, 48000);
    auto t = sound_measure::tones(s);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_NEAR(t[0].frequency, 899, 899 * 0.01);
    EXPECT_NEAR(t[1].frequency, 759, 759 * 0.01);
    EXPECT_NEAR(t[0].end - t[0].start, 6 * kTick, kTick);
    EXPECT_NEAR(t[1].end - t[1].start, 6 * kTick, kTick);
    EXPECT_NEAR(t[1].start - t[0].start, 6 * kTick, kTick);
    // Nothing sounds before or after.
    EXPECT_LT(sound_measure::peak(s, 0, 0.15), 1e-3);
    // Starts 0.35 s after the last tone so that the output can settle, and ends with the 0.5 s of
    // quiet.
    EXPECT_LT(sound_measure::rms(s, t[1].end + 0.35, t[1].end + 0.5), 1e-3);
}

TEST(SpeakerOutput, HeldLevelIsSilenceOnceSettledAndDoesNotClick) {
    TempFolder tmp;
    std::string wav = tmp.file("held.wav");
    Machine m;
    m.set_simulated(true);
    {
        std::string error;
        auto out = audio::SpeakerOutput::to_wav(m, wav, error);
        ASSERT_TRUE(out) << error;
        m.advance(0.1);
        m.out(0x61, 0x4A);  // speaker bit on, timer gate off: a held level
        m.advance(2.0);
        m.out(0x61, 0x48);
        m.advance(1.0);
        out->flush();
    }
    auto s = sound_measure::load(wav);
    EXPECT_NEAR(double(s.samples.size()) / s.rate, 3.1, 0.15);
    // The level rises at 0.1 s and falls at 2.1 s; each quiet window opens 0.5 s after its step.
    EXPECT_LT(sound_measure::peak(s, 0.6, 2.0), 1e-3);
    EXPECT_LT(sound_measure::peak(s, 2.6, 3.0), 1e-3);
    // The step itself is a single smooth swing, never clipped.
    EXPECT_LT(sound_measure::peak(s, 0, 3.1), 0.95);
}

TEST(SpeakerOutput, ToneAboveNyquistIsNotHeard) {
    TempFolder tmp;
    std::string wav = tmp.file("high.wav");
    Machine m;
    m.set_simulated(true);
    {
        std::string error;
        auto out = audio::SpeakerOutput::to_wav(m, wav, error);
        ASSERT_TRUE(out) << error;
        tone(m, 40);  // 29.8 kHz
        m.advance(1.0);
        tone(m, 7);  // 170 kHz
        m.advance(1.0);
    }
    auto s = sound_measure::load(wav);
    // At 48000 samples a second the highest pitch that fits is 24 kHz, so both tones must vanish
    // instead of folding down to an audible one. The first half second is left out for the onset.
    EXPECT_LT(sound_measure::rms(s, 0.5, 2.0), 1e-3);
}

TEST(SpeakerOutput, LongSilenceOfASimulatedClockIsCheapAndExact) {
    TempFolder tmp;
    std::string wav = tmp.file("long.wav");
    Machine m;
    m.set_simulated(true);
    {
        std::string error;
        auto out = audio::SpeakerOutput::to_wav(m, wav, error);
        ASSERT_TRUE(out) << error;
        m.advance(120.0);
        tone(m, 1193);
        m.advance(0.5);
        quiet(m);
    }
    auto s = sound_measure::load(wav);
    auto t = sound_measure::tones(s);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_NEAR(t[0].frequency, 1000.2, 5);
    EXPECT_NEAR(t[0].start, 120.0, 0.01);
}
