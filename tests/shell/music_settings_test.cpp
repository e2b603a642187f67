#include "app/music_settings.h"

#include <filesystem>
#include <string>

#include "app/menu_positions.h"
#include "components/basic.h"
#include "other_options_fixture.h"
#include "shell/other_options.h"
#include "shell/tempo_pitch.h"

using namespace lanterna;
using namespace othertest;

namespace {

class MusicSettingsTest : public OtherRun {};

TEST_F(MusicSettingsTest, WritesOneLineInTheNumberLayout) {
    struct {
        int tempo, pitch;
        const char* line;
    } cases[] = {
        {10, 1, " 10 , 1 \r\n"},
        {-16, 12, "-16 , 12 \r\n"},
        {0, 2, " 0 , 2 \r\n"},
        {16, 16, " 16 , 16 \r\n"},
    };
    WriteFile("MUSICVAL.CFG", "an older and longer content of the file\r\n");
    for (auto c : cases) {
        music_settings().MusicTempo = c.tempo;
        music_settings().MusicPitch = c.pitch;
        EXPECT_EQ(WriteMusicSettings(), 0);
        EXPECT_EQ(ReadFile("MUSICVAL.CFG"), c.line);
        music_settings().MusicTempo = music_settings().MusicPitch = 99;
        EXPECT_EQ(ReadMusicSettings(), 0);
        EXPECT_EQ(music_settings().MusicTempo, c.tempo);
        EXPECT_EQ(music_settings().MusicPitch, c.pitch);
    }
}

TEST_F(MusicSettingsTest, ReadsTheTwoNumbersAroundTheComma) {
    struct {
        const char* file;
        int tempo, pitch;  // starting from tempo 7, pitch 0
    } cases[] = {
        {" 10 , 1 \r\n", 10, 1},
        {"-2,3", -2, 3},
        {"   4 ,   6   \n", 4, 6},
        {" 2.6 , 11.5 \r\n", 3, 12},  // to the nearest whole number
        {" 5 \r\n", 5, 0},            // no pitch: it stays unknown
        {"", 7, 0},
    };
    for (auto c : cases) {
        WriteFile("MUSICVAL.CFG", c.file);
        music_settings().MusicTempo = 7;
        music_settings().MusicPitch = 0;
        ReadMusicSettings();
        EXPECT_EQ(music_settings().MusicTempo, c.tempo) << c.file;
        EXPECT_EQ(music_settings().MusicPitch, c.pitch) << c.file;
    }
    std::filesystem::remove("MUSICVAL.CFG");
    EXPECT_NE(ReadMusicSettings(), 0);
    EXPECT_EQ(music_settings().MusicTempo, 7);
}

// The entry line pads the values with "_" to the widths of the fields; an
// unknown pitch shows both as blanks of "_".
TEST_F(MusicSettingsTest, ValuesShownPaddedWithUnderscores) {
    struct {
        int tempo, pitch;
        const char *t, *p;
    } cases[] = {
        {10, 1, "10_", "1_"},  {-16, 12, "-16", "12"}, {0, 2, "0__", "2_"},
        {-2, 16, "-2_", "16"}, {5, 0, "___", "__"},
    };
    for (auto c : cases) {
        music_settings().MusicTempo = c.tempo;
        music_settings().MusicPitch = c.pitch;
        std::string t, p;
        ShowTempoPitch(t, p);
        EXPECT_EQ(t, c.t);
        EXPECT_EQ(p, c.p);
        EXPECT_EQ(Text(21, 26, 32),
                  std::string(" Tempo \xCD\x10 ") + c.t + "  and  Pitch \xCD\x10 " + c.p + " ");
        EXPECT_EQ(Attr(21, 26), 12);
    }
}

// A settings file of tempo 10 and pitch 1 fills the two fields.
TEST_F(MusicSettingsTest, SettingsFileFillsTheFields) {
    WriteFile("MUSICVAL.CFG", " 10 , 1 \r\n");
    bool seen = false;
    EXPECT_EQ(Menu(K({Ch('S'), kEnter, kEnter, Ch('N')}),
                   [&](platform::Machine& m, int index) {
                       if (index != 1) return;
                       seen = true;
                       EXPECT_EQ(Text(m, 21, 36, 3), "10_");
                       EXPECT_EQ(Text(m, 21, 55, 2), "1_");
                   }),
              TRUE);
    EXPECT_TRUE(seen);
    EXPECT_EQ(ReadFile("MUSICVAL.CFG"), " 10 , 1 \r\n");
}

TEST_F(MusicSettingsTest, PlayerCommandLines) {
    struct {
        int tempo, pitch;
        const char *file, *command;
    } cases[] = {
        {10, 1, "GREEN.TST", "TRILLO.EXE GREEN.TST 10 1 > NUL"},
        {-16, 12, "SONG.MUS", "TRILLO.EXE SONG.MUS -16 12 > NUL"},
        {0, 2, "A.MUS", "TRILLO.EXE A.MUS 0 2 > NUL"},
    };
    for (auto c : cases) {
        music_settings().MusicTempo = c.tempo;
        music_settings().MusicPitch = c.pitch;
        EXPECT_EQ(PlayerCommand(c.file), c.command);
    }
}

// "C": with no music files the picker's notice, then a new name; a typed
// SONG.TXT is edited and played as SONG.MUS.
TEST_F(MusicSettingsTest, CreateMusicWithANewName) {
    FakePlayer();
    WriteFile("MUSICVAL.CFG", "-2 , 3 \r\n");
    bool prompt = false, test = false, more = false;
    // After the notice: the name, Enter; the SONG.MUS the editor "wrote"
    // appears before the test question.
    const int menuReturn = Menu(
        K({Ch('c')}) + Line("SONG.TXT") + K({kEsc, Ch('N'), Ch('y'), Ch('n')}),
        [&](platform::Machine& m, int index) {
            if (index == 1) {
                prompt = true;
                EXPECT_EQ(Text(m, 13, 16, 49), "Please type a file name.    Press [Esc] to abort.");
                EXPECT_EQ(Text(m, 15, 30, 20), "File name:  ________");
                WriteFile("SONG.MUS", "V1 O3 C4 D4 E4\r\n");
            }
            if (index == 12) {
                test = true;
                EXPECT_EQ(Text(m, 17, 22, 37), "Do you wish to test your music [Y/N]?");
                EXPECT_EQ(Attr(m, 17, 22), 49);
                EXPECT_EQ(Text(m, 2, 5, 20), "Vn          Voice nu");
                EXPECT_EQ(Attr(m, 2, 5), 3);
            }
            if (index == 13) {
                more = true;
                EXPECT_EQ(Text(m, 17, 22, 37), "Do you wish to do more editing [Y/N]?");
                EXPECT_EQ(Attr(m, 17, 22), 79);
            }
        });
    EXPECT_EQ(menuReturn, TRUE);
    EXPECT_TRUE(prompt && test && more);
    EXPECT_EQ(PlayerArgs(), "SONG.MUS -2 3\n");
    EXPECT_EQ(music_settings().MusicPitch, 3);  // read for the test
    EXPECT_EQ(menu_positions().OtherHighlight, 3);
}

// Picking an existing file; "Y" at the second question edits it again.
TEST_F(MusicSettingsTest, CreateMusicPicksAFileAndEditsAgain) {
    FakePlayer();
    WriteFile("BETA.MUS", "V1 C4\r\n");
    WriteFile("ALPHA.MUS", "V1 C4\r\n");
    music_settings().MusicTempo = 4;
    music_settings().MusicPitch = 2;
    EXPECT_EQ(Menu(K({Ch('C'), kEnter, kEsc, Ch('N'), kEnter, Ch('Y'), kEsc, Ch('N'), Ch('N')})),
              TRUE);
    EXPECT_EQ(PlayerArgs(), "ALPHA.MUS 4 2\n");
}

// No pitch known and no settings file: no test is offered.
TEST_F(MusicSettingsTest, NoTestWithoutAPitch) {
    FakePlayer();
    WriteFile("TUNE.MUS", "V1 C4\r\n");
    bool seen = false;
    EXPECT_EQ(Menu(K({Ch('C'), kEnter, kEsc, Ch('N'), Ch('x'), kEsc}),
                   [&](platform::Machine& m, int index) {
                       if (index != 4) return;
                       seen = true;
                       EXPECT_EQ(Text(m, 17, 22, 37), "Do you wish to do more editing [Y/N]?");
                   }),
              TRUE);
    EXPECT_TRUE(seen);
    EXPECT_EQ(PlayerArgs(), "");
}

// Esc at the name prompt, or a name of only an extension, ends the action.
TEST_F(MusicSettingsTest, NoNameNoEditing) {
    for (auto keys : {K({Ch('C'), kEsc}), Line("C") + Line(".MUS")}) {
        Restart();
        EXPECT_EQ(Menu(keys), TRUE);
        EXPECT_EQ(menu_positions().OtherHighlight, 3);
    }
}

}  // namespace
