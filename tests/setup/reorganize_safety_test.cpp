// Reorganisation is all or nothing: a move or delete that cannot be
// finished (a full disk, a colour file or tray record that cannot be
// written, names that differ only in case) leaves the tray byte for byte
// as it was, and a slide left in transit is put back when the tray is
// chosen.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/file_size_limit.h"
#include "setup/reorganize.h"
#include "setup/setup_menu_actions.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"
#include "tray_fixture.h"

using namespace lanterna;
using namespace setuptest;

namespace {

class ReorganizeSafety : public TrayRun {};

const struct Action {
    const char* what;
    std::function<void()> run;
} kActions[] = {
    {"relocate 5 in front of 2", [] { MoveSlideFiles(5, 2); }},
    {"relocate 1 in front of 5", [] { MoveSlideFiles(1, 5); }},
    {"delete 2", [] { EXPECT_EQ(DeleteSlideFiles(2), TRUE); }},
};

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

// A disk that fills up before the new colour file is written (800 slides,
// about 4.5 KB of colours, a file size limit of 4 KB) or a read-only
// colour file: nothing moves, and the notice names the colour file.
TEST_F(ReorganizeSafety, AColourFileThatCannotBeWrittenLeavesTheTray) {
    const struct {
        const char* what;
        std::function<void()> prepare;
    } conditions[] = {
        {"full disk", [] {}},
        {"read-only colours",
         [] { fs::permissions("T.CLR", fs::perms::owner_read | fs::perms::group_read); }},
    };
    for (const auto& condition : conditions) {
        for (const Action& action : kActions) {
            folder_.clear();
            Start();
            Tray(800);
            condition.prepare();
            const Folder before = Files();
            {
                test_support::FileSizeLimit limit(4096);
                action.run();
            }
            EXPECT_EQ(Files(), before) << condition.what << ", " << action.what;
            EXPECT_TRUE(Has(Notice(), "Cannot write T.CLR"))
                << condition.what << ", " << action.what << ": " << Notice();
            EXPECT_EQ(current_show().LastSlide, 799) << condition.what << ", " << action.what;
        }
    }
}

// The record cannot take the new LastSlide (a read-only stand-in): the
// slides that had moved go back, and the colour file keeps its old lines.
TEST_F(ReorganizeSafety, ARecordThatCannotBeWrittenPutsTheSlidesBack) {
    Tray(5);
    fs::permissions("T.TIT", fs::perms::owner_read | fs::perms::group_read);
    const Folder before = Files();
    EXPECT_EQ(DeleteSlideFiles(2), TRUE);
    EXPECT_EQ(Files(), before);
    EXPECT_TRUE(Has(Notice(), "Cannot write T.TIT")) << Notice();
    EXPECT_EQ(current_show().LastSlide, 4);
}

// DEMO.003 and demo.003 are one name: moving or deleting around it is
// refused before anything is lost, and TEMPSLID.SHO is not left behind.
// Without such a pair, slides spelled in either case move as one tray.
TEST_F(ReorganizeSafety, NamesDifferingOnlyInCase) {
    for (const Action& action : kActions) {
        folder_.clear();
        Start();
        Tray({0, 1, 2, 3, 4}, "DEMO");
        test_support::write_file("demo.003", "twin");
        const Folder before = Files();
        action.run();
        EXPECT_EQ(Files(), before) << action.what;
    }
    folder_.clear();
    Start();
    Tray({0, 1, 2, 3, 4}, "DEMO");
    fs::rename("DEMO.003", "demo.003");
    MoveSlideFiles(5, 2);
    EXPECT_EQ(Order("DEMO"), (std::vector<std::string>{"S1", "S5", "S2", "S3", "S4"}));
    EXPECT_FALSE(fs::exists("TEMPSLID.SHO"));
}

// A TEMPSLID.SHO without a journal (left by an older program) goes back
// when the tray is chosen, but only into a tray whose gap it fits: a
// number missing before a slide that is there, or one the record counts.
// Another tray (contiguous, or full) keeps its slides and leaves the file,
// and one notice says which. While it is there, nothing moves.
TEST_F(ReorganizeSafety, ALeftoverTransitFileGoesBackOnlyIntoItsGap) {
    const struct {
        std::vector<int> numbers;
        int recorded;  // the record's LastSlide
        std::vector<std::string> order;
        const char* notice;
    } cases[] = {
        {{0, 1, 3, 4}, 4, {"S1", "S2", "moved", "S4", "S5"}, "It is back as Slide # 3"},
        {{0, 1, 2}, 3, {"S1", "S2", "S3", "moved"}, "It is back as Slide # 4"},
        {{0, 1, 2}, 2, {"S1", "S2", "S3"}, "It is not from this tray."},
    };
    for (const auto& c : cases) {
        folder_.clear();
        Start();
        Tray(c.numbers);
        std::string record = ReadFile("T.TIT");
        record[tray::kLastSlide] = char(c.recorded);
        test_support::write_file("T.TIT", record);
        test_support::write_file("TEMPSLID.SHO", "moved");
        Keys({kEnter});  // the picker's only tray
        UseSnapshots();
        const bool fits = c.order.size() > c.numbers.size();
        EXPECT_EQ(current_show().ShowName, "T");
        EXPECT_EQ(Order("T"), c.order);
        EXPECT_EQ(fs::exists("TEMPSLID.SHO"), !fits);
        EXPECT_EQ(Notice(), Centred("A slide was left as TEMPSLID.SHO") + "|" + Centred(c.notice));
        EXPECT_EQ(Beeps(), 1);
        EXPECT_EQ(current_show().RenumberedShowName, fits ? "" : "T") << "counted again";
    }
    // The file of another tray is in the way: nothing moves, and a notice
    // names it.
    const Folder before = Files();
    MoveSlideFiles(3, 1);
    EXPECT_EQ(DeleteSlideFiles(1), TRUE);
    EXPECT_EQ(Files(), before);
    EXPECT_TRUE(Has(Notice(), "Cannot write TEMPSLID.SHO")) << Notice();
    // Gone, the tray moves as ever.
    fs::remove("TEMPSLID.SHO");
    MoveSlideFiles(3, 1);
    EXPECT_EQ(Order("T"), (std::vector<std::string>{"S3", "S1", "S2"}));
}

TEST_F(ReorganizeSafety, ATransitFileStaysWhenTheTrayIsFull) {
    Tray(1000);
    test_support::write_file("TEMPSLID.SHO", "moved");
    Keys({kEnter});
    UseSnapshots();
    EXPECT_EQ(ReadFile("TEMPSLID.SHO"), "moved");
    EXPECT_EQ(Notice(), Centred("A slide was left as TEMPSLID.SHO") + "|" +
                            Centred("It is not from this tray."));
}
