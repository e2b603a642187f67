// The player's files: only a regular file is played, and a WAV file takes
// the place of an old one only once it is complete.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/file_size_limit.h"
#include "player/trillo.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class TrilloFiles : public ::testing::Test {
protected:
    TrilloFiles() { folder.write("ONE.MUS", "V1 A\r\n"); }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder.path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    test_support::TempFolder folder{"trillo", test_support::TempFolder::kMakeCurrent};
};

}  // namespace

// A pipe, or a folder, given as the music file (or standing for it by a
// name that differs only in case) stops the player with the error for a
// file it cannot open, instead of waiting for the pipe for ever.
TEST_F(TrilloFiles, OnlyARegularFileIsPlayed) {
    ASSERT_EQ(mkfifo("PIPE.MUS", 0666), 0);
    fs::create_directory("DIR.MUS");
    for (const char* name : {"PIPE.MUS", "pipe.mus", "DIR.MUS"})
        EXPECT_EQ(player::RunTrillo({name, "0", "1", "--wav", "out.wav"}), 5) << name;
    EXPECT_FALSE(fs::exists("out.wav"));
}

// Rendering onto an old WAV file on a disk that fills up: the player fails
// and the old file is there as it was, with nothing else left behind. With
// room, the new file takes its place.
TEST_F(TrilloFiles, AWavFileReplacesTheOldOneOnlyWhenComplete) {
    folder.write("OUT.wav", "old sound");
    {
        test_support::FileSizeLimit limit(2000);
        EXPECT_NE(player::RunTrillo({"ONE.MUS", "0", "1", "--wav", "OUT.wav"}), 0);
    }
    EXPECT_EQ(folder.read("OUT.wav"), "old sound");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"ONE.MUS", "OUT.wav"}));
    EXPECT_EQ(player::RunTrillo({"ONE.MUS", "0", "1", "--wav", "OUT.wav"}), 0);
    EXPECT_GT(fs::file_size("OUT.wav"), 2000u);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"ONE.MUS", "OUT.wav"}));
}

// A WAV file is only written where a regular file is, or none.
TEST_F(TrilloFiles, AWavFileGoesOnlyWhereARegularFileIs) {
    ASSERT_EQ(mkfifo("PIPE.wav", 0666), 0);
    EXPECT_NE(player::RunTrillo({"ONE.MUS", "0", "1", "--wav", "PIPE.wav"}), 0);
    EXPECT_TRUE(fs::is_fifo("PIPE.wav"));
}
