/*
 * Feeds music lines to the parser and checks how MergeVoices joins the separate voice lists into
 * one score. A chord in the score is a pitch word for each voice followed by a duration word, and
 * a new chord starts wherever a voice changes. The parser and the merger share one TrilloState,
 * which has to be initialised and its score cleared before the first line is parsed.
 */
#include "player/merge_voices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/parse_music_line.h"

using namespace player;

namespace {

struct MergeCase {
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::vector<std::string> lines;
    std::vector<uint16_t> words;  // from Score[2] up to the returned index
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of MergeCase; without
// it a failure would print raw bytes.
void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class MergeVoicesTest : public ::testing::TestWithParam<MergeCase> {};

// The tag sits in the top three bits and the value in the lower 13, so adding a value up to 8191
// cannot disturb the tag.
constexpr uint16_t V1 = 0x8000, V2 = 0xA000, V3 = 0xC000, D = 0x2000;
constexpr uint16_t C4 = 988, D4 = 1112, E4 = 1248;

}  // namespace

TEST_P(MergeVoicesTest, WritesTheChords) {
    const MergeCase& c = GetParam();
    TrilloState s;
    InitParser(s);
    ClearScore(s);
    for (const auto& l : c.lines) ASSERT_EQ(ParseMusicLine(s, l), 0);
    size_t end = MergeVoices(s);
    // Has to stop the test on a mismatch, because the range copied below is valid only if end is
    // at least 2.
    ASSERT_EQ(end, 2 + c.words.size());
    std::vector<uint16_t> got(s.Score.begin() + 2, s.Score.begin() + std::ptrdiff_t(end));
    EXPECT_EQ(got, c.words);
    EXPECT_EQ(s.Score[end], 0);  // the end word
}

// A chord lasts until the next voice change. In ThreeVoices the notes last 8, 16 and 12 units, so
// the chords last 8, 4 and 4. In the long chord the durations add up to 4 x 8191 + 3 = 32767,
// where the length is capped.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeVoicesTest,
    ::testing::Values(
        MergeCase{"EqualLengthsEndTogether",
                  {"V1 C D", "V2 E2"},
                  {V1 + C4, V2 + E4, D + 8, V1 + D4, V2 + E4, D + 8}},
        MergeCase{"NewNoteInOneVoiceStartsAChord",
                  {"V1 C4 C4", "V2 C2"},
                  {V1 + C4, V2 + C4, D + 8, V1 + C4, V2 + C4, D + 8}},
        MergeCase{"VoiceEndingEarlyIsSilent",
                  {"V1 C2", "V2 D4"},
                  {V1 + C4, V2 + D4, D + 8, V1 + C4, V2, D + 8}},
        MergeCase{
            "AbsentVoiceIsSilentThroughout", {"V1 C D"}, {V1 + C4, V2, D + 8, V1 + D4, V2, D + 8}},
        MergeCase{"PauseIsAPitchOfZero",
                  {"V1 C P", "V2 D2"},
                  {V1 + C4, V2 + D4, D + 8, V1, V2 + D4, D + 8}},
        MergeCase{"ThreeVoices",
                  {"V1 C", "V2 D2", "V3 E4."},
                  {V1 + C4, V2 + D4, V3 + E4, D + 8, V1, V2 + D4, V3 + E4, D + 4, V1, V2 + D4, V3,
                   D + 4}},
        MergeCase{"VoiceThreeWithoutNotesIsSilent", {"V1 C", "V3"}, {V1 + C4, V2, V3, D + 8}},
        MergeCase{"NothingToPlay", {"C D E"}, {}},
        MergeCase{
            "ShortestLengthIsOneUnit", {"V1 C64 D32"}, {V1 + C4, V2, D + 1, V1 + D4, V2, D + 1}},
        // 20 dots would pass the 13 bits of a duration word: the chord
        // goes on in further duration words.
        MergeCase{"LongChordTakesSeveralDurationWords",
                  {"V1 C1...................."},
                  {V1 + C4, V2, D + 8191, D + 8191, D + 8191, D + 8191, D + 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MergeVoices, ScoreGrowsBeyondItsFirstSize) {
    TrilloState s;
    InitParser(s);
    ClearScore(s);
    // 12,000 chords of three words: 36,000 words.
    std::string line = "V1 L32 ";
    for (int i = 0; i < 12000; ++i) line += i % 2 ? "C" : "D";
    s.VoiceLists[0].clear();
    // The parser reads only 80 characters of a line, so the text goes in by pieces; voice and
    // length carry over from one to the next.
    for (size_t at = 0; at < line.size(); at += 80)
        ASSERT_EQ(ParseMusicLine(s, line.substr(at, 80)), 0);
    int notes = s.NoteCount[0];
    size_t end = MergeVoices(s);
    EXPECT_EQ(end, 2 + 3 * size_t(notes));
    EXPECT_GT(end, kScoreWords);
    EXPECT_EQ(s.Score[end - 1], D + 1);
    EXPECT_EQ(s.Score[end], 0);
}
