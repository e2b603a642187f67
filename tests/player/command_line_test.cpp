/*
 * Checks the helpers around the trillo player's command line: splitting options from arguments,
 * choosing a name for a WAV file, wording the warning for a tempo out of range, and the help text.
 * The helpers are called directly and judged by what they return, so no music is played. The tests
 * share no state and can run in any order. Only the WAV name test touches the disk, inside its own
 * temporary folder.
 */
#include "player/command_line.h"

#include <gtest/gtest.h>

#include <fstream>

#include "manual/manual.h"
#include "support/temp_folder.h"

using namespace player;
using test_support::TempFolder;

// Words that are not known options stay in args in their order, even with a leading dash, since -4
// is a valid argument. The two bad forms of --wav differ: without a following word wav stays
// unset, while "--wav=" sets it to an empty string. Both report an error.
TEST(TakeOptions, TakesItsOptionsOutBeforeTheArgumentsAreCounted) {
    struct {
        std::vector<std::string> argv;
        std::vector<std::string> args;
        std::optional<std::string> wav;
        bool help;
        bool error;
    } cases[] = {
        {{"SONG.MUS", "0", "1"}, {"SONG.MUS", "0", "1"}, std::nullopt, false, false},
        {{"--wav", "out.wav", "SONG.MUS", "-4"}, {"SONG.MUS", "-4"}, "out.wav", false, false},
        {{"SONG.MUS", "--wav=x.wav", "8", "1.7"}, {"SONG.MUS", "8", "1.7"}, "x.wav", false, false},
        {{"--help"}, {}, std::nullopt, true, false},
        {{"SONG.MUS", "--wav"}, {"SONG.MUS"}, std::nullopt, false, true},
        {{"--wav="}, {}, "", false, true},
        {{"-4", "--other"}, {"-4", "--other"}, std::nullopt, false, false},
        // After -- nothing is an option: a music file may be named --help.
        {{"--", "--help", "0"}, {"--help", "0"}, std::nullopt, false, false},
        {{"--wav", "a.wav", "--", "--wav"}, {"--wav"}, "a.wav", false, false},
    };
    for (const auto& c : cases) {
        CommandLine cl = TakeOptions(c.argv);
        EXPECT_EQ(cl.args, c.args);
        EXPECT_EQ(cl.wav, c.wav);
        EXPECT_EQ(cl.help, c.help);
        // Only the presence of an error is compared, so its wording can change freely.
        EXPECT_EQ(!cl.error.empty(), c.error);
        EXPECT_FALSE(cl.version);
    }
    // --version is an option, never a music file.
    EXPECT_TRUE(TakeOptions({"--version"}).version);
    EXPECT_TRUE(TakeOptions({"--version"}).args.empty());
    EXPECT_FALSE(TakeOptions({"--", "--version"}).version);
}

// The folder part and the last extension of the music file are dropped, so song.v1.mus keeps its
// ".v1". The function only picks a name; the test makes each file itself, and the temporary stream
// closes at the end of its statement, before the next call looks. Counting starts at 2.
TEST(WavPathInFolder, UsesTheBaseNameAndCountsOnWhenTaken) {
    TempFolder tmp;
    std::string folder = tmp.path().string();
    EXPECT_EQ(WavPathInFolder(folder, "tunes/GREEN.TST"), tmp.file("GREEN.wav"));
    std::ofstream(tmp.file("GREEN.wav")) << "x";
    EXPECT_EQ(WavPathInFolder(folder, "GREEN.TST"), tmp.file("GREEN-2.wav"));
    std::ofstream(tmp.file("GREEN-2.wav")) << "x";
    EXPECT_EQ(WavPathInFolder(folder, "GREEN"), tmp.file("GREEN-3.wav"));
    EXPECT_EQ(WavPathInFolder(folder, "song.v1.mus"), tmp.file("song.v1.wav"));
}

// The expected lines follow from the tempo word, 21000 - 250 * t in 16 bits, whose top three bits
// are its tag. Tempo 19 gives 16250, a rest of 8058 units: 8058 * 8191 / 65536 is 1007 s. Tempo 52
// gives 8000, whose tag 0 ends the piece. Tempo 280 wraps to 16536, a tempo word again with value
// 152, and (4616 - 152) / 250 is 17.9.
TEST(TempoWarning, TellsWhatAPieceDoesWithATempoThatSetsNoTempo) {
    const std::string outside = " is outside -14 to 18 and sets no tempo: the piece ";
    const std::string starting = "plays at its starting speed, a little slower than tempo -14";
    const struct {
        int32_t t;
        std::string line;
    } cases[] = {
        {-14, ""},
        {0, ""},
        {18, ""},
        {-15, "trillo: tempo -15" + outside + starting},
        {-46, "trillo: tempo -46" + outside + starting},
        {-47, "trillo: tempo -47" + outside + starting},  // the word reads as a pitch
        // The word reads as a rest of 8,058 units of 8,191 steps first.
        {19, "trillo: tempo 19" + outside + "starts with 1007 s of silence, then " + starting},
        {51, "trillo: tempo 51" + outside + "starts with 7 s of silence, then " + starting},
        {52, "trillo: tempo 52" + outside + "ends at once, without a sound"},
        {84, "trillo: tempo 84" + outside + "ends at once, without a sound"},
        {85, "trillo: tempo 85" + outside + starting},
        {280,
         "trillo: tempo 280 is outside -14 to 18 and wraps round: the piece plays as at tempo "
         "17.9"},
    };
    // An empty line means that no warning is due, as for both ends of the range, -14 and 18.
    for (const auto& c : cases) EXPECT_EQ(TempoWarning(c.t), c.line) << c.t;
}

// The searches match exact wording, so rephrasing these sentences in the manual means changing
// them here too.
TEST(TrilloUsage, SaysThatAHigherTempoIsFaster) {
    const std::string text(manual::HelpText("trillo"));
    EXPECT_NE(text.find("-14 ... 18, higher is faster"), std::string::npos) << text;
    EXPECT_NE(text.find("48.6 s at -14, 27.7 s at 0 and 0.8 s at 18"), std::string::npos) << text;
    EXPECT_EQ(text.find("lower is faster"), std::string::npos);
}
