// The show's files and the music settings written safely: a full disk
// leaves the old file, a link out of the folder is not written through,
// and a LastSlide from a file stays within the slide numbers.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "app/music_settings.h"
#include "platform/disk/dos.h"
#include "platform/file_size_limit.h"
#include "setup/reorganize.h"
#include "setup_fixture.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"

using namespace lanterna;
using namespace setuptest;

namespace {

class ShowFileSafety : public SetupRun {
protected:
    void SetUp() override {
        SetupRun::SetUp();
        current_show().ShowName = "T";
        current_show().LastSlide = 2;
        current_show().SlideColours = {0, 4, 5, 6};
        music_settings().MusicTempo = 3;
        music_settings().MusicPitch = 8;
    }
    // A tray record holding this LastSlide.
    static std::string Record(int lastSlide) {
        std::string record(kTrayRecordSize, '\0');
        record[tray::kLastSlide] = char(lastSlide & 0xFF);
        record[tray::kLastSlide + 1] = char((lastSlide >> 8) & 0xFF);
        return record;
    }
};

// Save Color, the tempo screen and the tray record's writer, each as the
// program calls it; true when it wrote.
const struct Writer {
    const char* file;
    std::function<bool()> write;
} kWriters[] = {
    {"T.CLR", [] { return WriteSlideColours(ColourForm::alone) == 0; }},
    {"MUSICVAL.CFG", [] { return WriteMusicSettings() == 0; }},
    {"T.TIT", [] { return WriteLastSlide(); }},
};

}  // namespace

// The disk fills up after 4 bytes: the old file is kept whole.
TEST_F(ShowFileSafety, AFullDiskKeepsTheOldFile) {
    for (const Writer& w : {kWriters[0], kWriters[1]}) {
        WriteFile(w.file, "old contents\r\n");
        {
            test_support::FileSizeLimit limit(4);
            EXPECT_FALSE(w.write()) << w.file;
        }
        EXPECT_EQ(ReadFile(w.file), "old contents\r\n") << w.file;
        EXPECT_TRUE(w.write()) << w.file << " with room";
        EXPECT_NE(ReadFile(w.file), "old contents\r\n") << w.file;
    }
}

// A file that is a link to a file elsewhere, or to nothing there: the file
// out there is neither changed nor made.
TEST_F(ShowFileSafety, LinksOutOfTheFolderAreNotWrittenThrough) {
    folder_.enter("show");
    fs::create_directory("../elsewhere");
    for (const Writer& w : kWriters) {
        const std::string outside = std::string("../elsewhere/") + w.file;
        WriteFile(outside, Record(7));
        fs::create_symlink(fs::absolute(outside), w.file);
        EXPECT_FALSE(w.write()) << w.file;
        EXPECT_EQ(ReadFile(outside), Record(7)) << w.file;
        fs::remove(outside);
        EXPECT_FALSE(w.write()) << w.file << " linked to nothing";
        EXPECT_FALSE(fs::exists(outside)) << w.file;
        fs::remove(w.file);
    }
}

// LastSlide is held to the file numbers 0-999, so a record with 32767
// makes at most 1000 colour lines.
TEST_F(ShowFileSafety, LastSlideFromARecordIsHeldToTheSlideNumbers) {
    const std::pair<int, int> cases[] = {{32767, 999}, {1000, 999}, {999, 999}, {5, 5},
                                         {0, 0},       {-1, 0},     {-32768, 0}};
    for (auto [stored, held] : cases) {
        WriteFile("T.TIT", Record(stored));
        std::string title, producer, date;
        ASSERT_EQ(ReadTrayRecord("T.TIT", title, producer, date), 0) << stored;
        CloseTrayRecord();
        EXPECT_EQ(current_show().LastSlide, held) << stored;
    }
    WriteFile("T.TIT", Record(32767));
    WriteFile("T.CLR", "4\r\n");
    std::string title, producer, date;
    ReadTrayRecord("T.TIT", title, producer, date);
    CloseTrayRecord();
    EXPECT_EQ(LoadSlideColours(), 0);
    const std::string colours = ReadFile("T.CLR");
    EXPECT_EQ(std::count(colours.begin(), colours.end(), '\n'), 1000);
}
