/*
 * Runs lines of music text through ParseMusicLine and compares the pitch and duration events that
 * collect in the voice lists. InitParser comes first, and then the lines of a case go through the
 * same TrilloState in order, so octave, length and voice chosen in one line still hold in the
 * next. Separate tests cover the voice tags, a zero divisor and the position that ReadNumber
 * leaves behind.
 */
#include "player/parse_music_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/run_error.h"

using namespace player;

namespace {

// A voice list as "pitch/duration ..." for readable expectations.
std::string voice(const TrilloState& s, int v) {
    std::string out;
    // Voices are counted from 1 here and in the music text, but from 0 in the lists.
    const auto& list = s.VoiceLists[size_t(v - 1)];
    for (const auto& e : list) {
        if (!out.empty()) out += ' ';
        // The mask drops the voice tag, so 0x8000 + 988 is shown as 988.
        out += std::to_string(e.pitch & kValueMask) + "/" + std::to_string(e.duration);
    }
    return out;
}

struct ParseCase {
    const char* name;
    std::vector<std::string> lines;
    // Each pitch is divided by this before it is stored: C at 988 becomes 494 with a divisor of 2.
    // Results beyond 13 bits are held at 8191.
    double divisor;
    std::string v1, v2, v3;
    // Becomes 3 as soon as V3 is selected, even if no note follows it; otherwise it is 2, also
    // when only one voice plays.
    int voice_count;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseMusicLineTest : public ::testing::TestWithParam<ParseCase> {};

}  // namespace

TEST_P(ParseMusicLineTest, GivesTheVoiceEvents) {
    const ParseCase& c = GetParam();
    TrilloState s;
    // Set before InitParser, which has to leave it as it is for the divisor cases to pass.
    s.PitchDivisor = c.divisor;
    InitParser(s);
    for (const auto& l : c.lines) ASSERT_EQ(ParseMusicLine(s, l), kNoError);
    EXPECT_EQ(voice(s, 1), c.v1);
    EXPECT_EQ(voice(s, 2), c.v2);
    EXPECT_EQ(voice(s, 3), c.v3);
    EXPECT_EQ(s.VoiceCount, c.voice_count);
    // Pauses count as notes too, since they take an entry in the list.
    for (int v = 0; v < 3; ++v)
        EXPECT_EQ(size_t(s.NoteCount[size_t(v)]), s.VoiceLists[size_t(v)].size());
}

// 2 + 76 characters put the two C notes at places 79 and 80, the last ones read; the 20 D notes
// behind them must leave no event.
const std::string k100 = "V1" + std::string(76, ' ') + "CC" + std::string(20, 'D');

// A length n lasts 32 / n units, rounded down but at least 1: C3 gives 10 and C64 gives 1. Each
// dot adds half of the length so far, so C4.. goes from 8 to 12 to 18. A zero differs by place: L0
// keeps the default length, while C0 sounds for one unit. Without other settings a note has length
// 4 and octave 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseMusicLineTest,
    ::testing::Values(
        ParseCase{"ThreeQuarters", {"V1 L4 C D E"}, 1, "988/8 1112/8 1248/8", "", "", 2},
        ParseCase{"Signs", {"V1 C# C+ D- E#"}, 1, "1048/8 1048/8 1048/8 1320/8", "", "", 2},
        ParseCase{"OnlyOneSign", {"V1 C#- "}, 1, "1048/8", "", "", 2},
        ParseCase{"Dots", {"V1 C4. C4.. C8. P2"}, 1, "988/12 988/18 988/6 0/16", "", "", 2},
        ParseCase{"LengthNumbers",
                  {"V1 C1 C2 C3 C6 C12 C16 C32"},
                  1,
                  "988/32 988/16 988/10 988/5 988/2 988/2 988/1",
                  "",
                  "",
                  2},
        ParseCase{
            "LengthBeyond32SoundsOneUnit", {"V1 C64 C0 L99 D"}, 1, "988/1 988/1 1112/1", "", "", 2},
        ParseCase{"OctaveDigit", {"V1 O3 C O6 B"}, 1, "494/8 7456/8", "", "", 2},
        ParseCase{"OctaveNineIsFour", {"V1 O2 O9 C"}, 1, "988/8", "", "", 2},
        ParseCase{"OctaveLetterIsFourAndConsumed", {"V1 O2 OA"}, 1, "", "", "", 2},
        ParseCase{"OctaveZeroCIsSilent", {"V1 O0 C D"}, 1, "0/8 69/8", "", "", 2},
        ParseCase{"UpAndDownStopAtTheEnds",
                  {"V1 O6 > C O0 < D O3 >> E"},
                  1,
                  "3952/8 69/8 2496/8",
                  "",
                  "",
                  2},
        ParseCase{"LengthZeroKeepsDefault", {"V1 L8 L0 C L D"}, 1, "988/4 1112/4", "", "", 2},
        ParseCase{"NoteLengthLeavesDefault", {"V1 C2 D"}, 1, "988/16 1112/8", "", "", 2},
        ParseCase{"StateCarriesAcrossLinesAndVoices",
                  {"V1 L2 O5", "C", "V2 D"},
                  1,
                  "1976/16",
                  "2224/16",
                  "",
                  2},
        ParseCase{"VoiceFourDropsEvents", {"V4 C D", "V0 E"}, 1, "", "", "", 2},
        ParseCase{"NoVoiceNoEvents", {"C D E"}, 1, "", "", "", 2},
        ParseCase{"VoiceThreeAnywhereSelectsThreeVoices", {"V1 C V3"}, 1, "988/8", "", "", 3},
        ParseCase{"ThreeVoices", {"V1 C", "V2 D", "V3 E"}, 1, "988/8", "1112/8", "1248/8", 3},
        ParseCase{
            "DivisorTwoHalvesPitches", {"V1 C D C# P"}, 2, "494/8 556/8 524/8 0/8", "", "", 2},
        ParseCase{"DivisorRoundsHalvesUp", {"V1 O0 C# D# "}, 2, "33/8 37/8", "", "", 2},
        ParseCase{
            "MusicStyleConsumesOneCharacter", {"V1 mn MN C ML MS D"}, 1, "988/8 1112/8", "", "", 2},
        ParseCase{"TempoIsReadAndIgnored", {"V1 T120 C T"}, 1, "988/8", "", "", 2},
        ParseCase{
            "LowerCaseIsTheSame", {"v1o3l8cdefg"}, 1, "494/4 556/4 624/4 660/4 740/4", "", "", 2},
        ParseCase{
            "UnknownCharactersSkipped", {"V1,C;D!E xyz"}, 1, "988/8 1112/8 1248/8", "", "", 2},
        ParseCase{"HundredCharacterLineUsesEighty", {k100}, 1, "988/8 988/8", "", "", 2},
        ParseCase{"CommandAtTheLineEnd", {"V1 C", "O", "D", "M"}, 1, "988/8 1112/8", "", "", 2},
        ParseCase{"FlatBelowTheTableIsSilent", {"V1 O0 C-"}, 1, "0/8", "", "", 2},
        ParseCase{"PitchAboveThirteenBitsIsTheHighest", {"V1 O6 B"}, 0.5, "8191/8", "", "", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseMusicLine, PitchWordsCarryTheVoiceTags) {
    TrilloState s;
    InitParser(s);
    ASSERT_EQ(ParseMusicLine(s, "V1 C V2 C P V3 C"), kNoError);
    EXPECT_EQ(s.VoiceLists[0][0].pitch, 0x8000 + 988);
    EXPECT_EQ(s.VoiceLists[1][0].pitch, 0xA000 + 988);
    // A pause keeps its voice tag with a pitch of zero, so the word still tells which voice falls
    // silent.
    EXPECT_EQ(s.VoiceLists[1][1].pitch, 0xA000);
    EXPECT_EQ(s.VoiceLists[2][0].pitch, 0xC000 + 988);
}

TEST(ParseMusicLine, DivisorZeroStopsAtTheFirstNote) {
    TrilloState s;
    // The zero is reported only when a note needs the division, so the line of pauses before it
    // still succeeds.
    s.PitchDivisor = 0;
    InitParser(s);
    EXPECT_EQ(ParseMusicLine(s, "V1 P P4"), kNoError);  // pauses divide nothing
    EXPECT_EQ(ParseMusicLine(s, "V1 C"), kDivisionByZero);
}

// A caller that steps one place forward afterwards lands on the first character after the number.
// Without a digit the position moves back to the command letter, as in "L ", where it goes from 1
// to 0 and the value is 0. An overlong number stops at 999999999, but its digits are still all
// passed over.
TEST(ReadNumber, LeavesThePositionOnTheLastDigit) {
    struct Case {
        std::string text;
        size_t start;
        int value;
        size_t end;
    } cases[] = {
        {"L16 ", 1, 16, 2},
        {"L ", 1, 0, 0},
        {"V3", 1, 3, 1},
        {"C99999999999999999999 ", 1, 999999999, 20},
    };
    for (const auto& c : cases) {
        size_t pos = c.start;
        EXPECT_EQ(ReadNumber(c.text, pos), c.value) << c.text;
        EXPECT_EQ(pos, c.end) << c.text;
    }
}
