#include <gtest/gtest.h>

#include <fstream>

#include "player/command_line.h"
#include "support/temp_folder.h"

using namespace player;
using test_support::TempFolder;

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
    };
    for (const auto& c : cases) {
        CommandLine cl = TakeOptions(c.argv);
        EXPECT_EQ(cl.args, c.args);
        EXPECT_EQ(cl.wav, c.wav);
        EXPECT_EQ(cl.help, c.help);
        EXPECT_EQ(!cl.error.empty(), c.error);
    }
}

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
