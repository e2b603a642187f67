#include "player/play_voices.h"

#include <gtest/gtest.h>

#include <vector>

#include "player/numbers.h"
#include "player/trillo_state.h"

using namespace player;
using platform::audio::OneBitStream;

namespace {

std::vector<uint16_t> score(std::vector<uint16_t> words) {
    words.insert(words.begin(), 0);  // Score[0] is not used
    words.push_back(0);
    return words;
}

// Samples of one voice of a two- or three-voice stream (voice 1 is written last).
std::vector<uint8_t> voice(const std::vector<uint8_t>& levels, int voices, int v) {
    std::vector<uint8_t> out;
    for (size_t i = size_t(voices - v); i < levels.size(); i += size_t(voices))
        out.push_back(levels[i]);
    return out;
}

int rising_edges(const std::vector<uint8_t>& bits) {
    int n = 0;
    for (size_t i = 1; i < bits.size(); ++i) n += bits[i] && !bits[i - 1];
    return n;
}

}  // namespace

TEST(TempoWord, CarriesTheTempoTagFromMinus14To18) {
    struct {
        int t;
        int r;
    } cases[] = {{0, 4616}, {8, 2616}, {15, 866}, {-4, 5616}, {-14, 8116}, {18, 116}};
    for (auto c : cases) {
        uint16_t w = TempoWord(c.t);
        EXPECT_EQ(w >> 13, 2) << c.t;
        EXPECT_EQ(w & kValueMask, c.r) << c.t;
    }
    for (int t : {-16, -15, 19, 20, 84, 1000, -1000}) EXPECT_NE(TempoWord(t) >> 13, 2) << t;
}

TEST(PlayVoices, WholeNoteAtTempoZeroLasts147711Steps) {
    auto s = OneBitStream::to_memory(2 * kStepsPerSecond);
    PlayResult r = PlayTwoVoices(score({TempoWord(0), 0x8000 + 880, 0xA000, 0x2000 + 32}), *s);
    EXPECT_EQ(r.steps, 147711u);
    EXPECT_EQ(DurationSteps(32, 4616), 147711u);
    EXPECT_EQ(s->levels().size(), 2u * 147711u);
}

TEST(PlayVoices, DurationsLastVTimesRMinusOneSteps) {
    struct {
        std::vector<uint16_t> words;
        uint64_t steps;
    } cases[] = {
        {{0x2000 + 1}, 8190},  // R starts at 8191
        {{TempoWord(8), 0x2000 + 3}, 3 * 2616 - 1},
        {{TempoWord(8), 0x2000 + 3, 0x2000 + 2}, 3 * 2616 - 1 + 2 * 2616 - 1},
        {{0x6000 + 5, 0x2000 + 1}, 8190},         // ignored word
        {{0x4000 + 100, 0x2000}, 0},              // a duration of 0 is not played
        {{0x4000 + 100, 0x0123, 0x2000 + 1}, 0},  // an end word stops
    };
    for (const auto& c : cases) {
        auto s = OneBitStream::to_memory(2 * kStepsPerSecond);
        EXPECT_EQ(PlayTwoVoices(score(c.words), *s).steps, c.steps);
    }
}

TEST(PlayVoices, PitchValueIsTheFrequencyAtTheStepRate) {
    // One second = 65,536 steps: a pitch value of 880 wraps 880 times.
    auto s = OneBitStream::to_memory(3 * kStepsPerSecond);
    PlayThreeVoices(score({0x4000 + 2048, 0x8000 + 880, 0xA000 + 440, 0xE000 + 1000, 0x2000 + 32}),
                    *s);
    const auto& levels = s->levels();
    ASSERT_EQ(levels.size(), 3u * 65535u);
    EXPECT_NEAR(rising_edges(voice(levels, 3, 1)), 880, 1);
    EXPECT_NEAR(rising_edges(voice(levels, 3, 2)), 440, 1);
    EXPECT_NEAR(rising_edges(voice(levels, 3, 3)), 1000, 1);
}

TEST(PlayVoices, VoicesAreWrittenHighestFirstAndVoiceThreeIgnoredWithTwo) {
    // Voice 1 at 8191 turns on at its fifth step (5 x 8191 >= 32768).
    auto two = OneBitStream::to_memory(2 * kStepsPerSecond);
    PlayTwoVoices(score({0x4000 + 10, 0x8000 + 8191, 0xC000 + 8191, 0x2000 + 1}), *two);
    const auto& l2 = two->levels();
    ASSERT_EQ(l2.size(), 18u);
    EXPECT_EQ(l2[7], 0);                                            // step 4, voice 1
    EXPECT_EQ(l2[9], 1);                                            // step 5, voice 1
    for (size_t i = 0; i < l2.size(); i += 2) EXPECT_EQ(l2[i], 0);  // voice 2 is silent

    auto three = OneBitStream::to_memory(3 * kStepsPerSecond);
    PlayThreeVoices(score({0x4000 + 10, 0xC000 + 8191, 0x2000 + 1}), *three);
    const auto& l3 = three->levels();
    EXPECT_EQ(l3[3 * 4], 1);  // step 5, voice 3 comes first
    EXPECT_EQ(l3[3 * 4 + 2], 0);
}

TEST(PlayVoices, PauseFreezesItsVoiceAndAccumulatorsRunOn) {
    auto s = OneBitStream::to_memory(2 * kStepsPerSecond);
    // Voice 1 plays 8 steps at 8191, then pauses: it holds the level it had.
    PlayTwoVoices(score({0x4000 + 5, 0x8000 + 8191, 0xA000, 0x2000 + 2, 0x8000, 0x2000 + 2,
                         0x8000 + 8191, 0x2000 + 1}),
                  *s);
    auto v1 = voice(s->levels(), 2, 1);
    ASSERT_EQ(v1.size(), 9u + 9u + 4u);
    // acc after 9 steps: 73,719 mod 65,536 = 8,183: off, and stays off.
    for (size_t i = 9; i < 18; ++i) EXPECT_EQ(v1[i], v1[8]);
    // It runs on from 8,183: on again at the fourth step (32,756 is still off).
    EXPECT_EQ(v1[18], 0);
    EXPECT_EQ(v1[20], 0);
    EXPECT_EQ(v1[21], 1);
}
