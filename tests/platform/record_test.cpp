// The recording front end with a stand-in encoder that keeps what it is
// given: pictures at the program times the headless front end presents
// them, the player's music held in the track with its picture, the
// speaker's tone in the track.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/audio/resampler.h"
#include "platform/audio/wav_file.h"
#include "platform/machine/machine.h"
#include "platform/record/recorder.h"
#include "platform/video/font.h"
#include "support/temp_folder.h"

namespace {

using platform::Machine;
using platform::record::Recorder;

struct Kept {
    std::vector<double> times;  // of the pictures
    std::vector<size_t> lit;    // of each picture, its pixels that are not black
    std::vector<float> sound;
    double end = -1;
};

class KeepingEncoder : public platform::record::Encoder {
public:
    explicit KeepingEncoder(Kept& k) : k_(k) {}
    bool picture(std::span<const uint32_t> pixels, double t) override {
        k_.times.push_back(t);
        k_.lit.push_back(
            size_t(std::count_if(pixels.begin(), pixels.end(), [](uint32_t p) { return p != 0; })));
        return true;
    }
    bool sound(const float* samples, size_t n) override {
        k_.sound.insert(k_.sound.end(), samples, samples + n);
        return true;
    }
    bool finish(double t) override {
        k_.end = t;
        return true;
    }
    int64_t frames() const override { return int64_t(k_.times.size()); }
    const std::string& error() const override { return error_; }

private:
    Kept& k_;
    std::string error_;
};

class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!platform::Font::system().loaded()) GTEST_SKIP() << "no 8 x 8 font";
        platform::record::RecorderOptions o;
        o.output.path = folder_.file("show.webm");
        o.open_encoder = [this](const platform::record::EncoderOptions&, std::string&) {
            return std::make_unique<KeepingEncoder>(kept_);
        };
        recorder_ = std::make_unique<Recorder>(m_, std::move(o));
        std::string error;
        start_ = m_.now();
        ASSERT_TRUE(recorder_->start(error)) << error;
        m_.set_mode(platform::VideoMode::cga640);
    }
    void Finish() {
        std::string error;
        ASSERT_TRUE(recorder_->finish(error)) << error;
        EXPECT_DOUBLE_EQ(kept_.end, recorder_->recorded_seconds());
        EXPECT_EQ(kept_.sound.size(), size_t(std::llround(kept_.end * Recorder::kSampleRate)));
        EXPECT_TRUE(std::filesystem::exists(folder_.file("show.webm")));
    }
    // The whole 640 x 200 screen in one pattern.
    void Paint(uint8_t v) { std::fill(m_.cga_memory().begin(), m_.cga_memory().end(), v); }
    // A program waiting for a key for `seconds` of program time.
    void Wait(double seconds) {
        const double until = m_.now() + seconds;
        while (m_.now() < until) m_.poll(Machine::Poll::key, true);
    }
    double Pitch(double from, double to) const {
        const size_t a = size_t(from * Recorder::kSampleRate),
                     b = size_t(to * Recorder::kSampleRate);
        int crossings = 0;
        for (size_t i = a + 1; i < b; ++i)
            if ((kept_.sound[i - 1] < 0) != (kept_.sound[i] < 0)) ++crossings;
        return crossings / 2.0 / (to - from);
    }

    double Rms(double from, double to) const {
        const size_t a = size_t(from * Recorder::kSampleRate),
                     b = size_t(to * Recorder::kSampleRate);
        double sum = 0;
        for (size_t i = a; i < b; ++i) sum += double(kept_.sound[i]) * kept_.sound[i];
        return std::sqrt(sum / double(b - a));
    }

    test_support::TempFolder folder_{"record"};
    double start_ = 0;  // machine time of the recording's start
    Machine m_;
    Kept kept_;
    std::unique_ptr<Recorder> recorder_;
};

TEST_F(RecorderTest, PicturesComeAtTheProgramTimesTheHeadlessFrontEndPresentsThem) {
    for (int k = 1; k <= 4; ++k) {
        Paint(uint8_t((1 << k) - 1));  // k pixels of every 8 lit
        m_.frame(0.1 * k);
    }
    Paint(0xFF);  // a change the program makes before it waits
    Wait(0.5);
    Finish();
    const auto& presented = recorder_->headless().frames().frames();
    ASSERT_EQ(presented.size(), 4u);
    // The opening screen, the four frames, the change seen at the first idle step.
    ASSERT_EQ(kept_.times.size(), 6u);
    EXPECT_EQ(kept_.times[0], 0.0);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(kept_.times[k + 1], presented[k].t - start_, 1e-9);
        EXPECT_EQ(kept_.lit[k + 1], 640 * 200 / 8 * (k + 1));
    }
    EXPECT_GT(kept_.times[5], 1.0);
    EXPECT_LT(kept_.times[5], 1.0 + 0.002);
    EXPECT_EQ(kept_.lit[5], 640u * 200);
    EXPECT_NEAR(kept_.end, 1.5, 0.01);
}

TEST_F(RecorderTest, ThePlayersMusicGoesIntoTheTrackWhileItsPictureStays) {
    Paint(0x0F);
    m_.frame(0.2);
    const double before = recorder_->recorded_seconds();
    // The player renders where TRILLO_WAV says; no program time passes.
    const char* folder = std::getenv("TRILLO_WAV");
    ASSERT_NE(folder, nullptr);
    std::vector<float> tune(Recorder::kSampleRate / 2);
    for (size_t i = 0; i < tune.size(); ++i) tune[i] = 0.5f * float(std::sin(i * 0.06));
    recorder_->suspend(m_);
    {
        std::string error;
        auto wav = platform::audio::WavFile::create(std::string(folder) + "/TUNE.wav", error);
        ASSERT_TRUE(wav) << error;
        wav->write(tune.data(), tune.size());
        wav->finish();
    }
    recorder_->resume(m_);
    EXPECT_EQ(recorder_->player_runs(), 1);
    EXPECT_DOUBLE_EQ(recorder_->music_seconds(), 0.5);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    Paint(0xF0);
    m_.frame(0.2);
    Finish();
    EXPECT_FALSE(std::filesystem::exists(folder));
    ASSERT_EQ(kept_.times.size(), 3u);
    EXPECT_NEAR(kept_.times[2], before + 0.5, 1e-9);  // the picture held for the tune
    const size_t at = size_t(std::llround(before * Recorder::kSampleRate));
    for (size_t i = 0; i < tune.size(); i += 97)
        ASSERT_NEAR(kept_.sound[at + i], tune[i], 1e-4) << "sample " << i;
    EXPECT_NEAR(kept_.end, 0.9, 0.01);
}

TEST_F(RecorderTest, TheSpeakersToneIsInTheTrackAtItsPitchAndTime) {
    Wait(0.2);
    const uint16_t divisor = 1193;  // 1000 Hz
    m_.out(0x43, 0xB6);
    m_.out(0x42, uint8_t(divisor & 0xFF));
    m_.out(0x42, uint8_t(divisor >> 8));
    m_.out(0x61, 3);
    Wait(0.5);
    m_.out(0x61, 0);
    Wait(0.5);
    Finish();
    EXPECT_NEAR(Pitch(0.25, 0.65), 1000.0, 10.0);
    EXPECT_LT(Rms(0.02, 0.18), 1e-3);
    EXPECT_NEAR(Rms(0.25, 0.65), platform::audio::Resampler::kGain / 2, 0.05);
    EXPECT_LT(Rms(0.85, 1.15), 1e-3);
}

}  // namespace
