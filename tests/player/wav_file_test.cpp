// A WAV file cannot count past 4 GiB: a recording that gets there stops,
// the file closed whole and readable, with a message.
#include "platform/audio/wav_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_folder.h"

using platform::audio::WavFile;

TEST(WavFile, ARecordingThatReachesTheLimitStopsWhole) {
    // The header's 32-bit size counts the data and 36 bytes of header.
    EXPECT_LE(WavFile::kMostDataBytes + 36, uint64_t(0xFFFFFFFF));
    TempFolder folder("wav");
    const std::string path = (folder.path() / "long.wav").string();
    std::string error;
    // A limit of 1000 samples stands in for 4 GiB.
    auto wav = WavFile::create(path, error, 8000, 2000);
    ASSERT_TRUE(wav) << error;
    const std::vector<float> samples(600, 0.25f);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(wav->write(samples.data(), samples.size()));
    EXPECT_FALSE(wav->write(samples.data(), samples.size()));
    EXPECT_FALSE(wav->write(samples.data(), samples.size())) << "stopped for good";
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              path + ": recording stopped: a WAV file holds no more than 4 GiB\n");
    EXPECT_TRUE(wav->full());
    wav.reset();
    std::vector<float> back;
    int rate = 0;
    ASSERT_TRUE(platform::audio::read_wav(path, back, rate, error)) << error;
    EXPECT_EQ(rate, 8000);
    ASSERT_EQ(back.size(), 1000u);
    EXPECT_NEAR(back.back(), 0.25f, 1e-3);
}
