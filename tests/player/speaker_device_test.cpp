#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/audio/speaker_output.h"
#include "platform/machine/machine.h"
#include "sound_measure.h"
#include "support/temp_folder.h"

using namespace platform;
using test_support::TempFolder;

namespace {

// SDL's disk driver stands in for a sound card: it takes the samples at
// the device's pace and writes them to a file.
class DiskAudio {
public:
    explicit DiskAudio(const std::string& file) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    ~DiskAudio() {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
};

sound_measure::Sound read_raw(const std::string& file) {
    sound_measure::Sound s;
    s.rate = 48000;
    std::ifstream in(file, std::ios::binary);
    float v;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) s.samples.push_back(v);
    return s;
}

void tone(Machine& m, uint16_t divisor) {
    m.out(0x43, 0xB6);
    m.out(0x42, uint8_t(divisor & 0xFF));
    m.out(0x42, uint8_t(divisor >> 8));
    m.out(0x61, uint8_t(m.in(0x61) | 3));
}

}  // namespace

TEST(SpeakerDevice, PlaysInRealTimeAndGivesTheDeviceBackWhenSuspended) {
    TempFolder tmp;
    std::string raw = tmp.file("device.raw");
    DiskAudio disk(raw);
    Machine m;  // real clock
    auto out = audio::SpeakerOutput::to_device(m);
    ASSERT_TRUE(out);
    m.advance(0.1);
    tone(m, 1193);  // 1000 Hz
    m.advance(0.4);
    m.out(0x61, 0);
    m.advance(0.1);
    out->suspend();
    EXPECT_TRUE(out->suspended());
    // The device is closed: its file is complete.
    auto s = read_raw(raw);
    auto t = sound_measure::tones(s);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_NEAR(t[0].frequency, 1000.2, 5);
    EXPECT_NEAR(t[0].end - t[0].start, 0.4, 0.03);
    EXPECT_NEAR(double(s.samples.size()) / s.rate, 0.6, 0.1);

    // Another program would play now; then the device is taken again
    // (the disk driver starts a new file) and the speaker is heard again.
    m.advance(0.2);
    out->resume();
    EXPECT_FALSE(out->suspended());
    tone(m, 2386);  // 500 Hz
    m.advance(0.3);
    out.reset();
    auto again = sound_measure::tones(read_raw(raw));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_NEAR(again[0].frequency, 500.1, 3);
}

TEST(SpeakerDevice, RestsWhileSilentAndWakesForTheNextTone) {
    TempFolder tmp;
    std::string raw = tmp.file("rest.raw");
    DiskAudio disk(raw);
    Machine m;  // real clock
    auto out = audio::SpeakerOutput::to_device(m);
    ASSERT_TRUE(out);
    tone(m, 1193);
    m.advance(2.2);
    out->idle();
    EXPECT_FALSE(out->resting());  // a sounding speaker keeps the device
    m.out(0x61, 0);
    out->idle();
    EXPECT_FALSE(out->resting());  // only after a while of silence
    m.advance(2.2);
    out->idle();
    EXPECT_TRUE(out->resting());
    tone(m, 2386);  // 500 Hz: the device opens again (a new file)
    EXPECT_FALSE(out->resting());
    m.advance(0.3);
    out.reset();
    auto t = sound_measure::tones(read_raw(raw));
    ASSERT_EQ(t.size(), 1u);
    EXPECT_NEAR(t[0].frequency, 500.1, 3);
}
