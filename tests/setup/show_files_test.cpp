/*
 * Compares the tray record, the slide colour list and the index page count with exact bytes in
 * real files, inside a temporary folder. The fixture resets the program state and names the show
 * SHOW before its tests. The functions under test share current_show(): a read fills it, the
 * setters change the record held there, and a write puts it on disk. A tray record read leaves its
 * channel open until CloseTrayRecord or WriteTrayRecord closes it, so each read here is followed
 * by one of them.
 */
#include "show_files/show_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/disk/dos.h"
#include "platform/machine/machine.h"
#include "show_files/current_show.h"
#include "support/program_state.h"
#include "support/temp_folder.h"
#include "support/test_machine.h"
#include "support/tray_record.h"

using namespace lanterna;
namespace fs = std::filesystem;

namespace {

class ShowFiles : public test_support::MachineTest {
protected:
    void SetUp() override {
        test_support::ResetProgramState();
        current_show().ShowName = "SHOW";
    }
    // A failed ASSERT can leave a test before it closes the tray record, so the channels are
    // closed here, while folder_ still exists.
    void TearDown() override { m.dos().close_all_channels(); }

    // Entries 1 ... n of SlideColours.
    std::vector<int> Colours(int n) {
        // Index 0 is skipped because slide colours count from 1. An entry the vector lacks comes
        // out as -999, so a list that is too short fails the comparison instead of being read past
        // its end.
        std::vector<int> out;
        for (int k = 1; k <= n; ++k)
            out.push_back(size_t(k) < current_show().SlideColours.size()
                              ? current_show().SlideColours[size_t(k)]
                              : -999);
        return out;
    }

    // Being the current folder, it is where bare names such as SHOW.TIT lead, so the code under
    // test and folder_.read see the same file.
    test_support::TempFolder folder_{"show_files", test_support::TempFolder::kMakeCurrent};
};

using test_support::TrayRecordBytes;

}  // namespace

// Slides count from 1 but their files from 000, so slide 10 is SHOW.009 and slide 1000 still fits
// three digits as SHOW.999. NumberedFileName takes the file number itself, with nothing
// subtracted.
TEST_F(ShowFiles, SlideFileNamesHaveThreeDigits) {
    struct {
        int slide;
        const char* name;
    } cases[] = {{1, "SHOW.000"},  {2, "SHOW.001"},   {10, "SHOW.009"},
                 {11, "SHOW.010"}, {101, "SHOW.100"}, {1000, "SHOW.999"}};
    for (auto c : cases) EXPECT_EQ(SlideFileName(c.slide), c.name);
    EXPECT_EQ(NumberedFileName("A", 0), "A.000");
    EXPECT_EQ(NumberedFileName("TRAY", 42), "TRAY.042");
}

// Fields a short file doesn't reach come back empty or zero. Texts end at a zero byte and lose
// their trailing blanks, while the 8-character names keep theirs. LastSlide is a signed 16-bit
// number, low byte first: 0x0102 reads as 258, and -1 is held to 0.
TEST_F(ShowFiles, ReadTrayRecordOfEveryLength) {
    const std::string names =
        "ANIM1   ANIM2   ANIM3   MUS1    MUS2    MUS3    MUS4    MUS5    MUS6    ";
    const std::string full = TrayRecordBytes("My Show   ", "Me", "1 May 1988", 12, names);
    struct Case {
        const char* what;
        std::optional<std::string> file;
        const char* title;
        const char* producer;
        const char* date;
        int lastSlide;
        std::string name1, name9;
    } cases[] = {
        {"missing", std::nullopt, "", "", "", 0, std::string(8, '\0'), std::string(8, '\0')},
        {"empty", std::string(), "", "", "", 0, std::string(8, '\0'), std::string(8, '\0')},
        {"short", std::string("Short title"), "Short title", "", "", 0, std::string(8, '\0'),
         std::string(8, '\0')},
        {"full", full, "My Show", "Me", "1 May 1988", 12, "ANIM1   ", "MUS6    "},
        {"longer", full + "trailing bytes", "My Show", "Me", "1 May 1988", 12, "ANIM1   ",
         "MUS6    "},
        // A LastSlide outside 0-999 in the file is held to the slide numbers.
        {"zero inside", TrayRecordBytes(std::string("Cut\0here", 8), "P", "D", -1, names), "Cut",
         "P", "D", 0, "ANIM1   ", "MUS6    "},
        {"big last slide", TrayRecordBytes("T", "P", "D", 0x0102, ""), "T", "P", "D", 258,
         std::string(8, '\0'), std::string(8, '\0')},
    };
    for (const Case& c : cases) {
        fs::remove(folder_.path() / "SHOW.TIT");
        if (c.file) folder_.write("SHOW.TIT", *c.file);
        // These values and the 77 below occur in no expected result, so a read that leaves one of
        // them untouched is noticed even for the missing and empty files.
        std::string title = "x", producer = "x", date = "x";
        current_show().LastSlide = 77;
        EXPECT_EQ(ReadTrayRecord("SHOW.TIT", title, producer, date), 0) << c.what;
        EXPECT_EQ(title, c.title) << c.what;
        EXPECT_EQ(producer, c.producer) << c.what;
        EXPECT_EQ(date, c.date) << c.what;
        EXPECT_EQ(current_show().LastSlide, c.lastSlide) << c.what;
        EXPECT_EQ(current_show().IntermissionNames[1], c.name1) << c.what;
        EXPECT_EQ(current_show().IntermissionNames[9], c.name9) << c.what;
        // The channel stays open after a read, even of a file that was missing, because
        // WriteTrayRecord may follow. A caller that only reads must close it.
        EXPECT_TRUE(m.dos().channel_open(tray::kChannel)) << c.what;
        CloseTrayRecord();
        EXPECT_FALSE(m.dos().channel_open(tray::kChannel)) << c.what;
        EXPECT_TRUE(folder_.read("SHOW.TIT").has_value()) << c.what;
    }
    // A missing tray record is created empty and not written by reading.
    EXPECT_EQ(*folder_.read("SHOW.TIT"), TrayRecordBytes("T", "P", "D", 0x0102, ""));
}

// The missing file is created by the first read, so the record starts as zeros and bytes that no
// setter touches must still be zero in the file.
TEST_F(ShowFiles, WritingTheTrayRecordBack) {
    std::string title, producer, date;
    ASSERT_EQ(ReadTrayRecord("SHOW.TIT", title, producer, date), 0);
    SetTrayText(tray::kTitle, tray::kTitleWidth, "A new title");
    // A text longer than its field is cut, here from 100 characters to 78, so it can't run into
    // the date that follows.
    SetTrayText(tray::kProducer, tray::kProducerWidth, std::string(100, 'p'));
    SetTrayText(tray::kDate, tray::kDateWidth, "");
    // Names are 8 bytes each, so this is the second music name. It follows three animation names
    // and one music name, which makes it IntermissionNames[5] when read back.
    SetTrayText(tray::kMusicNames + 8, tray::kNameWidth, "TUNE");
    SetTrayLastSlide(-1);
    EXPECT_EQ(TrayText(tray::kTitle, 12), "A new title ");
    ASSERT_EQ(WriteTrayRecord(), 0);
    EXPECT_FALSE(m.dos().channel_open(tray::kChannel));
    std::string expected(kTrayRecordSize, '\0');
    expected.replace(0, 78, "A new title" + std::string(67, ' '));
    expected.replace(78, 78, std::string(78, 'p'));
    expected.replace(156, 18, std::string(18, ' '));
    // The setter stores -1 unchanged as FF FF in bytes 174 and 175; only reading holds it to the
    // slide numbers.
    expected[174] = char(0xFF);
    expected[175] = char(0xFF);
    expected.replace(208, 8, "TUNE    ");
    EXPECT_EQ(*folder_.read("SHOW.TIT"), expected);
    ASSERT_EQ(ReadTrayRecord("SHOW.TIT", title, producer, date), 0);
    EXPECT_EQ(title, "A new title");
    EXPECT_EQ(date, "");
    EXPECT_EQ(current_show().LastSlide, 0);  // the -1 written is held to the slide numbers
    EXPECT_EQ(current_show().IntermissionNames[5], "TUNE    ");
    CloseTrayRecord();
}

// The record has 248 bytes. A field at 240 of width 10 would end at 250, so it is refused whole
// rather than cut: not even the bytes that would fit are changed.
TEST_F(ShowFiles, TextFieldsOutsideTheRecordAreIgnored) {
    current_show().TrayRecord.fill(1);
    SetTrayText(240, 10, "overflow");
    SetTrayText(-1, 4, "bad");
    for (uint8_t b : current_show().TrayRecord) EXPECT_EQ(b, 1);
    EXPECT_EQ(TrayText(245, 8), "");
}

// LastSlide counts from 0, so LastSlide 3 needs four colours; a file with two gets two lines of "
// 7 " added. A missing file gives the same colours in memory but is not created. A line without a
// number counts as colour 0, blank lines don't count, and 1e10 is held to 32767. After "5" without
// a line end, the added text lands on the same line, and "5 7" still reads as two colours.
TEST_F(ShowFiles, LoadSlideColoursFillsUpTheFile) {
    struct Case {
        const char* what;
        std::optional<std::string> file;
        int lastSlide;
        std::vector<int> colours;
        std::optional<std::string> after;  // the file afterwards
    } cases[] = {
        {"missing", std::nullopt, 2, {7, 7, 7}, std::nullopt},
        {"fewer lines", "3\r\n5\r\n", 3, {3, 5, 7, 7}, "3\r\n5\r\n 7 \r\n 7 \r\n"},
        {"exact", " 1 \r\n 2 \r\n", 1, {1, 2}, " 1 \r\n 2 \r\n"},
        {"blanks and blank lines",
         " 12 \r\n\r\n  4\r\n\r\n",
         1,
         {12, 4},
         " 12 \r\n\r\n  4\r\n\r\n"},
        {"no number", "abc\r\n9\r\n", 1, {0, 9}, "abc\r\n9\r\n"},
        {"more lines", "3\r\n4\r\n5\r\n6\r\n", 1, {3, 4, 5, 6}, "3\r\n4\r\n5\r\n6\r\n"},
        {"out of range", "99\r\n-4\r\n1e10\r\n", 2, {99, -4, 32767}, "99\r\n-4\r\n1e10\r\n"},
        {"empty", "", 0, {7}, " 7 \r\n"},
        {"line feeds", "1\n2\n", 2, {1, 2, 7}, "1\n2\n 7 \r\n"},
        {"no last line end", "5", 1, {5, 7}, "5 7 \r\n"},
    };
    for (const Case& c : cases) {
        fs::remove(folder_.path() / "SHOW.CLR");
        if (c.file) folder_.write("SHOW.CLR", *c.file);
        current_show().LastSlide = c.lastSlide;
        EXPECT_EQ(LoadSlideColours(), 0) << c.what;
        EXPECT_EQ(Colours(int(c.colours.size())), c.colours) << c.what;
        EXPECT_EQ(folder_.read("SHOW.CLR"), c.after) << c.what;
        // Loading again reads the same and adds nothing.
        EXPECT_EQ(LoadSlideColours(), 0) << c.what;
        EXPECT_EQ(Colours(int(c.colours.size())), c.colours) << c.what;
        EXPECT_EQ(folder_.read("SHOW.CLR"), c.after) << c.what;
    }
}

// The colours are filled up with 7 in memory only: unlike LoadSlideColours, this adds no lines to
// a short file.
TEST_F(ShowFiles, ReadSlideColoursLeavesTheFileAlone) {
    folder_.write("SHOW.CLR", "3\r\n");
    current_show().LastSlide = 2;
    EXPECT_EQ(ReadSlideColours(), 0);
    EXPECT_EQ(Colours(3), (std::vector<int>{3, 7, 7}));
    EXPECT_EQ(*folder_.read("SHOW.CLR"), "3\r\n");
    fs::remove(folder_.path() / "SHOW.CLR");
    EXPECT_EQ(ReadSlideColours(), 0);
    EXPECT_EQ(Colours(3), (std::vector<int>{7, 7, 7}));
    EXPECT_FALSE(folder_.read("SHOW.CLR").has_value());
}

TEST_F(ShowFiles, AVeryLongColourFileKeepsItsFirstThousandEntries) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += std::to_string(i % 16) + "\r\n";
    folder_.write("SHOW.CLR", text);
    current_show().LastSlide = 9;
    EXPECT_EQ(LoadSlideColours(), 0);
    // 1001 is the unused entry 0 plus one for each of the 1000 possible slides. The lines beyond
    // that are dropped from memory but stay in the file.
    EXPECT_LE(current_show().SlideColours.size(), 1001u);
    EXPECT_EQ(Colours(3), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(*folder_.read("SHOW.CLR"), text);
}

// The number of lines follows LastSlide, not the vector: four entries with LastSlide 1 give two
// lines, and one entry with LastSlide 2 gives three, the last two with colour 7.
TEST_F(ShowFiles, WriteSlideColoursInBothForms) {
    struct Case {
        std::vector<int> entries;  // from index 1
        int lastSlide;
        ColourForm form;
        const char* file;
    } cases[] = {
        {{1, 15, 7}, 2, ColourForm::alone, "1\r\n15\r\n7\r\n"},
        {{1, 15, 7}, 2, ColourForm::padded, " 1 \r\n 15 \r\n 7 \r\n"},
        {{1, 2, 3, 4}, 1, ColourForm::alone, "1\r\n2\r\n"},
        {{4}, 2, ColourForm::padded, " 4 \r\n 7 \r\n 7 \r\n"},
    };
    for (const Case& c : cases) {
        // The old file is longer than the new one, so any of it left behind the new lines would
        // show.
        folder_.write("SHOW.CLR", "old contents that are longer than the new ones\r\n");
        current_show().LastSlide = c.lastSlide;
        current_show().SlideColours = {0};
        current_show().SlideColours.insert(current_show().SlideColours.end(), c.entries.begin(),
                                           c.entries.end());
        EXPECT_EQ(WriteSlideColours(c.form), 0);
        EXPECT_EQ(*folder_.read("SHOW.CLR"), c.file);
    }
}

// The padded form puts a blank where a minus sign would stand and another after the number, as
// BASIC prints numbers. That is why -2 has no leading blank.
TEST(ColourLine, TheTwoWriterForms) {
    struct {
        int colour;
        ColourForm form;
        const char* text;
    } cases[] = {{7, ColourForm::alone, "7"},   {7, ColourForm::padded, " 7 "},
                 {15, ColourForm::alone, "15"}, {15, ColourForm::padded, " 15 "},
                 {-2, ColourForm::alone, "-2"}, {-2, ColourForm::padded, "-2 "},
                 {0, ColourForm::padded, " 0 "}};
    for (auto c : cases) EXPECT_EQ(ColourLine(c.colour, c.form), c.text);
}

// A page takes 1794 bytes and a part of one at the end isn't counted: 3600 bytes are two pages
// with 12 bytes over.
TEST_F(ShowFiles, IndexPagesAreWholeRecords) {
    struct {
        size_t bytes;
        int pages;
    } cases[] = {{0, 0}, {1793, 0}, {1794, 1}, {3588, 2}, {3600, 2}, {1794 * 10 + 5, 10}};
    for (auto c : cases) {
        folder_.write("SHOW.INX", std::string(c.bytes, ' '));
        EXPECT_EQ(IndexPageCount("SHOW.INX"), c.pages) << c.bytes;
    }
    fs::remove(folder_.path() / "SHOW.INX");
    // Counting the pages of a missing file gives 0 and, unlike reading a tray record, doesn't
    // create the file.
    EXPECT_EQ(IndexPageCount("SHOW.INX"), 0);
    EXPECT_FALSE(folder_.read("SHOW.INX").has_value());
    EXPECT_EQ(IndexPageCount("show.inx"), 0);
}
