// The frame log's hash, kept up to date by the words that changed, is the
// hash of the picture on show, through changes of every size and mode.
#include "platform/headless/frame_log.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/machine/machine.h"

using namespace platform;

TEST(FrameLog, NotedHashIsThePictureHashThroughEveryChange) {
    Machine m;
    FrameLog log;
    std::mt19937 rng(7);
    auto expect_noted = [&](const char* what) {
        log.note(m);
        ASSERT_FALSE(log.frames().empty());
        EXPECT_EQ(log.frames().back().hash, FrameLog::hash(m)) << what;
    };
    const VideoMode modes[] = {VideoMode::cga640, VideoMode::text80, VideoMode::mono80,
                               VideoMode::cga640};
    for (VideoMode mode : modes) {
        m.set_mode(mode);
        expect_noted("a new mode");
        for (int round = 0; round < 50; ++round) {
            std::span<uint8_t> mem = mode == VideoMode::mono80 ? std::span<uint8_t>(m.mono_memory())
                                                               : std::span<uint8_t>(m.cga_memory());
            const int changes =
                round % 5 == 0 ? int(mem.size()) : round % 7;  // all, or a few bytes
            for (int k = 0; k < changes; ++k) mem[rng() % mem.size()] = uint8_t(rng());
            if (round == 10) mem[mem.size() - 1] ^= 1;  // the very last byte
            if (round == 20) m.set_colour_select(uint8_t(round));
            expect_noted("changed bytes");
        }
    }
    // An unchanged picture is not noted again; one byte changed and back is.
    const size_t before = log.frames().size();
    EXPECT_FALSE(log.note(m));
    m.cga_memory()[5] ^= 0x10;
    EXPECT_TRUE(log.note(m));
    m.cga_memory()[5] ^= 0x10;
    EXPECT_TRUE(log.note(m));
    EXPECT_NE(log.frames()[before].hash, log.frames()[before - 1].hash);
    EXPECT_EQ(log.frames().back().hash, log.frames()[before - 1].hash);
}
