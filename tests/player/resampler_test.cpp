/*
 * Measures the sound that comes out of the resampler, first directly through a collecting sink and
 * then through a WAV file written by the player. Tones, a held level and a played note go in, and
 * level, sample count, frequency and length are checked against tolerances. In the first tests the
 * sink is created before the resampler that writes to it, so it also outlives it.
 */
#include "platform/audio/resampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/one_bit_stream.h"
#include "player/play_voices.h"
#include "sound_measure.h"
#include "support/temp_folder.h"

using namespace platform::audio;
using test_support::TempFolder;

namespace {

// Collects what the resampler sends on.
class Collect : public SampleSink {
public:
    int rate() const override { return 48000; }
    bool write(const float* s, size_t n) override {
        samples.insert(samples.end(), s, s + n);
        return true;
    }
    void finish() override { finished = true; }
    std::vector<float> samples;
    bool finished = false;
};

// A tone of `hz` as levels 0 ... 1 at `rate`, for `seconds`.
std::vector<float> sine(double hz, double rate, double seconds) {
    // The fraction of a sample is dropped, so the length is rounded down.
    std::vector<float> v(size_t(rate * seconds));
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = float(0.5 + 0.5 * std::sin(2 * M_PI * hz * double(i) / rate));
    return v;
}

double rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(to - from));
}

}  // namespace

TEST(Resampler, PassesAudibleTonesAndStopsThoseAboveNyquist) {
    // The levels run from 0 to 1, a swing of 0.5 around the middle, hence 0.5 x gain / sqrt(2) for
    // a tone that passes. The high tones would otherwise fold down at 48000 samples a second:
    // 95000 Hz would be heard at 1000 Hz.
    struct {
        double hz;
        double expected_rms;
    } cases[] = {{1000, 0.5 * Resampler::kGain / std::sqrt(2.0)},
                 {15000, 0.5 * Resampler::kGain / std::sqrt(2.0)},
                 {30000, 0},
                 {70000, 0},
                 {95000, 0}};
    for (auto c : cases) {
        Collect out;
        std::string error;
        auto r = Resampler::create(196608, out, error);
        ASSERT_TRUE(r) << error;
        auto in = sine(c.hz, 196608, 1.0);
        r->push(in.data(), in.size());
        r->finish();
        EXPECT_TRUE(out.finished);
        ASSERT_GE(out.samples.size(), 48000u);
        // The window runs from 0.25 to 0.75 s, clear of the settling at the start and the tail at
        // the end.
        EXPECT_NEAR(rms(out.samples, 12000, 36000), c.expected_rms, 0.01) << c.hz;
    }
}

TEST(Resampler, HeldLevelBecomesSilenceAndKeepsTheSampleCount) {
    Collect out;
    std::string error;
    auto r = Resampler::create(192000, out, error);
    ASSERT_TRUE(r) << error;
    // Ten seconds at 192000 go in and a quarter of the samples come out, 480000. Without a call to
    // finish the filter still holds back the last ones, which the tolerance of 480 allows for.
    r->hold(1.0f, 192000 * 10);
    EXPECT_EQ(r->samples_in(), 1920000u);
    // Up to the filter delay (about 10 ms), every input sample has come out.
    EXPECT_NEAR(double(out.samples.size()), 480000, 480);
    float peak_late = 0;
    // Half a second is left for the jump to the held level to die away.
    for (size_t i = 24000; i < out.samples.size(); ++i)
        peak_late = std::max(peak_late, std::abs(out.samples[i]));
    EXPECT_LT(peak_late, 1e-3f);
}

TEST(OneBitStream, HeldNoteOf880MeasuresIn880HzAndLastsItsSteps) {
    TempFolder tmp;
    std::string wav = tmp.file("note.wav");
    {
        std::string error;
        auto s = OneBitStream::to_wav(2 * player::kStepsPerSecond, wav, error);
        ASSERT_TRUE(s) << error;
        // Tempo word, pitch 880 for voice 1, silence for voice 2, then 32 units: 32 x 4616 - 1 =
        // 147711 steps, about 2.25 s.
        std::vector<uint16_t> score = {0, 0x4000 + 4616, 0x8000 + 880, 0xA000, 0x2000 + 32, 0};
        player::PlayTwoVoices(score, *s);
        // The file must be finished, and the stream gone with this block, before it is loaded
        // below.
        ASSERT_TRUE(s->finish());
    }
    auto s = sound_measure::load(wav);
    auto t = sound_measure::tones(s);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_NEAR(t[0].frequency, 880, 880 * 0.005);
    EXPECT_NEAR(t[0].end - t[0].start, 147711 / 65536.0, 0.005);
}
