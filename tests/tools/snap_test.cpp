// lanterna-snap's command line: trays of pictures in, pictures and contact
// sheets out, files never replaced without --force, errors and exit codes.
#include "tools/snap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/video/font.h"
#include "platform/video/render.h"
#include "tools/slide_image.h"
#include "tools_fixture.h"

using namespace lanterna::tools;

namespace {

// Drives the whole tool through SnapMain with the arguments a user would type, and judges it by
// exit code, by the text on its two streams and by the files in the test's folder. Pictures drawn
// from small pattern functions are written, imported as slides and exported again, and the bytes
// or pixels are checked at places worked out by hand. Within a test the runs build on each other:
// an import makes the tray that later exports read, and files left by one run decide whether the
// next needs --force.
constexpr uint32_t kWhite = 0xFFFFFF;
using platform::kCgaPalette;

class Snap : public ToolsTest {
protected:
    // Both streams are emptied first, so out_ and err_ hold the text of the latest run alone. The
    // arguments start with the command; there is no program name before it.
    int Run(const std::vector<std::string>& args) {
        out_.str("");
        err_.str("");
        return SnapMain(args, out_, err_);
    }
    // The ASSERT returns from this helper only: the failure is recorded, but the calling test goes
    // on.
    void Write(const std::string& name, const Picture& p) {
        std::string why;
        ASSERT_TRUE(WritePicture(folder_.file(name), p, why)) << why;
    }
    // ASSERT cannot be used in a function that returns a value, so a failed read is recorded and p
    // is returned as ReadPicture left it.
    Picture Read(const std::string& name) {
        Picture p;
        std::string why;
        EXPECT_TRUE(ReadPicture(folder_.file(name), p, why)) << name << ": " << why;
        return p;
    }
    // A picture of w x h lit where `lit` says, else black.
    static Picture Pattern(int w, int h, bool (*lit)(int, int)) {
        // Pixels lie row by row from the top, (x, y) at y * w + x: in a picture 640 wide, (5, 1)
        // is entry 645.
        Picture p{w, h, std::vector<uint32_t>(size_t(w) * size_t(h))};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                p.pixels[size_t(y) * size_t(w) + size_t(x)] = lit(x, y) ? kWhite : 0;
        return p;
    }
    static Picture Plain(int w, int h, uint32_t colour) {
        return {w, h, std::vector<uint32_t>(size_t(w) * size_t(h), colour)};
    }
    // A missing file comes back as a text that no test writes, so a comparison fails with a
    // readable value and does not throw.
    std::string Slide(const std::string& name) { return folder_.read(name).value_or("(missing)"); }
    std::ostringstream out_, err_;
};

// Mixes single dots with whole lit bytes, so a shifted row or a swapped bit shows. In row 0, x 0
// to 7 are lit by the second condition, x 8 is dark (56 % 5 = 1, 1 % 9 = 1) and x 10 is lit (70 %
// 5 = 0).
bool Dots(int x, int y) { return (x * 7 + y * 13) % 5 == 0 || (x / 8 + y) % 9 == 0; }
bool LeftHalf(int x, int) { return x < 320; }
bool TopHalf(int, int y) { return y < 240; }

TEST_F(Snap, PicturesBecomeATrayNumberedInTheOrderGiven) {
    // Import does not make folders: a missing one is an error, as the nofolder cases further down
    // show.
    std::filesystem::create_directories(folder_.path() / "shows");
    Write("left.png", Pattern(640, 480, LeftHalf));
    Write("top.png", Pattern(640, 480, TopHalf));
    Write("dots.png", Pattern(640, 200, Dots));
    // The names are given in neither alphabetical order nor the order they were written in, so a
    // tool that sorted them would number the slides differently.
    ASSERT_EQ(Run({"import", "top.png", "dots.png", "left.png", "--tray", "shows/HOLIDAY"}),
              kExitOk)
        << err_.str();
    EXPECT_EQ(out_.str(),
              "top.png -> shows/HOLIDAY.000\ndots.png -> shows/HOLIDAY.001\nleft.png -> "
              "shows/HOLIDAY.002\n"
              "3 slides in the tray HOLIDAY. In lanterna: S, U to choose it, then R to reorganise "
              "it once "
              "before its first show.\n");
    // A tray in a subfolder must not leave the process working in that subfolder; the relative
    // names of later runs depend on it.
    EXPECT_EQ(std::filesystem::current_path(), folder_.path());
    const std::string top = Slide("shows/HOLIDAY.000"), dots = Slide("shows/HOLIDAY.001"),
                      left = Slide("shows/HOLIDAY.002");
    // The sizes are asserted before the bytes are taken apart: substr throws when it starts past
    // the end, and the copy below fills an array of fixed size.
    ASSERT_EQ(top.size(), kSlideBytes);
    ASSERT_EQ(dots.size(), kSlideBytes);
    // The even lines 0-98 lit in the first, the left half in the third; the
    // 640 x 200 picture pixel for pixel in the second.
    EXPECT_EQ(top.substr(0, 4000), std::string(4000, '\xFF'));
    EXPECT_EQ(top.find_first_not_of('\0', 4000), 8192u);
    // Even lines fill the first bank and odd lines the one at 8192, 80 bytes each: row 3 starts at
    // 8192 + 80 = 8272. The 40 lit bytes are the 320 pixels of the left half.
    for (size_t row = 0; row < 200; ++row)
        EXPECT_EQ(left.substr((row & 1) * 8192 + (row / 2) * 80, 80),
                  std::string(40, '\xFF') + std::string(40, '\0'));
    SlideBytes bytes{};
    std::copy(dots.begin(), dots.end(), bytes.begin());
    const std::vector<uint8_t> bits = UnpackSlide(bytes);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(bits[size_t(y) * 640 + size_t(x)], Dots(x, y)) << x << "," << y;
    // A tray of one slide cannot be shown: the tool says so.
    ASSERT_EQ(Run({"import", "top.png", "--tray", "ALONE"}), kExitOk) << err_.str();
    EXPECT_EQ(out_.str(),
              "top.png -> ALONE.000\n1 slide in the tray ALONE. A show needs two slides or "
              "more: name two pictures or more.\n");
    // The old form, one picture to one slide file, still works.
    ASSERT_EQ(Run({"import", "dots.png", "ONE.000"}), kExitOk) << err_.str();
    // Both forms of import have to make the same bytes from the same picture.
    EXPECT_EQ(Slide("ONE.000"), dots);
}

TEST_F(Snap, NoFileIsReplacedWithoutForce) {
    Write("a.png", Pattern(640, 480, LeftHalf));
    Write("b.png", Pattern(640, 480, TopHalf));
    // Only the second slide of the tray is in the way. The import below would get TRAY.000 written
    // before meeting it, if it did not look at all its targets first.
    folder_.write("TRAY.001", "old slide");
    folder_.write("b.000.png", "old picture");
    folder_.write("SHEET.PNG", "old sheet");
    struct Case {
        std::vector<std::string> args;
        std::string refused;  // the file named in the message
    };
    // The second case asks for tray.001 while the file is TRAY.001: slide names are matched
    // without regard to case, and the message gives the name as it was typed.
    const Case cases[] = {
        {{"import", "a.png", "b.png", "--tray", "TRAY"}, "TRAY.001"},
        {{"import", "a.png", "tray.001"}, "tray.001"},
        {{"export", "TRAY.001", "b.000.png"}, "b.000.png"},
        {{"export", "TRAY.001", "a.png"}, "a.png"},  // not even a source picture
        {{"export", "--tray", "TRAY", "--sheet", "SHEET.PNG"}, "SHEET.PNG"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), kExitExists) << c.args[1];
        EXPECT_EQ(err_.str(), "lanterna-snap: " + c.refused +
                                  " exists already; nothing was written (--force replaces it)\n");
    }
    // This name was free all along, so its absence shows that the refusal came before the first
    // write.
    EXPECT_FALSE(folder_.read("TRAY.000"));
    EXPECT_EQ(Slide("TRAY.001"), "old slide");
    EXPECT_EQ(Slide("b.000.png"), "old picture");
    EXPECT_EQ(Slide("SHEET.PNG"), "old sheet");
    // --force replaces them.
    ASSERT_EQ(Run({"import", "a.png", "b.png", "--tray", "TRAY", "--force"}), kExitOk)
        << err_.str();
    EXPECT_EQ(Slide("TRAY.001").size(), kSlideBytes);
    ASSERT_EQ(Run({"export", "--tray", "TRAY", "--sheet", "SHEET.PNG", "--force"}), kExitOk)
        << err_.str();
    // Two margins of 16, two thumbnails of 162 and one gap of 16: 372 pixels.
    EXPECT_EQ(Read("SHEET.PNG").width, 2 * 16 + 2 * 162 + 16);
    // A whole tray exported refuses before it writes anything.
    ASSERT_EQ(Run({"export", "--tray", "TRAY", "--force"}), kExitOk) << err_.str();
    // With the first picture gone only TRAY.001.png is in the way, so the refusal has to come
    // before the free TRAY.000.png is written.
    std::filesystem::remove(folder_.path() / "TRAY.000.png");
    EXPECT_EQ(Run({"export", "--tray", "TRAY"}), kExitExists);
    EXPECT_FALSE(folder_.read("TRAY.000.png"));
}

TEST_F(Snap, APictureThatCannotBeReadLeavesTheTrayUnwritten) {
    Write("a.png", Pattern(640, 480, LeftHalf));
    // The leading bytes are those of a JPEG, so the file is taken for one and fails in the
    // decoding, not in the check of its kind.
    folder_.write("bad.jpg", "\xFF\xD8\xFF and then nothing of a JPEG");
    // The good picture comes first: it has been named and could be written by the time bad.jpg
    // fails, yet no slide may appear.
    EXPECT_EQ(Run({"import", "a.png", "bad.jpg", "--tray", "TRAY"}), kExitFile);
    EXPECT_TRUE(err_.str().starts_with("lanterna-snap: cannot read bad.jpg: ")) << err_.str();
    EXPECT_TRUE(err_.str().ends_with("; nothing was written\n")) << err_.str();
    EXPECT_FALSE(folder_.read("TRAY.000"));
}

// A FIFO would wait for a writer, and a file of 4 GiB starting as a JPEG
// would be read whole: both are refused before a byte is read.
TEST_F(Snap, AFifoOrAFileLargerThanAnyPictureIsRefusedAtOnce) {
    ASSERT_EQ(mkfifo(folder_.file("pipe.jpg").c_str(), 0600), 0);
    {
        std::ofstream huge(folder_.file("huge.jpg"), std::ios::binary);
        huge << "\xFF\xD8\xFF\xE0";
        // Seeking to the last byte and writing one zero makes the size exactly 4 GiB. The cast
        // comes before the shift because 4 << 30 does not fit an int.
        huge.seekp((std::streamoff(4) << 30) - 1);
        huge << '\0';  // sparse: 4 GiB that take no room
    }
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"pipe.jpg", "cannot read pipe.jpg: is not a regular file; nothing was written"},
        {"huge.jpg", "cannot read huge.jpg: is larger than any picture (1024 MiB)"},
    };
    for (const auto& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Run({"import", c.file, "A.000"}), kExitFile) << c.file;
        // The time is part of the check: a right message that came only after reading 4 GiB would
        // still be wrong.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.file;
        EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
        EXPECT_FALSE(folder_.read("A.000")) << c.file;
    }
}

TEST_F(Snap, ExportDrawsEachSlideInItsColourFromTheColourFile) {
    Write("a.png", Pattern(640, 480, LeftHalf));
    // One picture three times gives three equal slides, so any difference between the exports
    // comes from the colour or the height asked for.
    ASSERT_EQ(Run({"import", "a.png", "a.png", "a.png", "--tray", "SHOW"}), kExitOk) << err_.str();
    // Lit pixel (0, 0) and dark pixel (639, 479) of each picture.
    auto lit = [&](const std::string& name) {
        Picture p = Read(name);
        EXPECT_EQ(p.pixels.back(), 0u) << name;
        return p.pixels.empty() ? 0u : p.pixels[0];
    };
    // Has to run before SHOW.CLR is written: with no colour file and no option the slide is drawn
    // in white.
    ASSERT_EQ(Run({"export", "SHOW.001", "no-colours.png"}), kExitOk) << err_.str();
    EXPECT_EQ(lit("no-colours.png"), kWhite);
    // Slide 1 yellow, slide 2 green; slide 3 is not in the file: light grey.
    folder_.write("SHOW.CLR", "14\r\n 2 \r\n");
    // The order of the rows matters. The first export of the tray makes the SHOW.00n.png files, so
    // the two after it need --force. An option beats the colour file: SHOW.001 is 2 there, but 12
    // and 9 when asked for.
    const struct {
        std::vector<std::string> args;
        const char* picture;
        uint32_t colour;
        int height;
    } cases[] = {
        {{"export", "SHOW.000", "p0.png"}, "p0.png", kCgaPalette[14], 480},
        {{"export", "SHOW.001", "p1.png", "--native"}, "p1.png", kCgaPalette[2], 200},
        {{"export", "SHOW.002", "p2.png"}, "p2.png", kCgaPalette[7], 480},
        {{"export", "SHOW.001", "p3.png", "--colour", "12"}, "p3.png", kCgaPalette[12], 480},
        {{"export", "--tray", "SHOW"}, "SHOW.000.png", kCgaPalette[14], 480},
        {{"export", "--tray", "SHOW", "--force"}, "SHOW.002.png", kCgaPalette[7], 480},
        {{"export", "--tray", "SHOW", "--native", "--color=9", "--force"},
         "SHOW.001.png",
         kCgaPalette[9],
         200},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Run(c.args), kExitOk) << c.picture << ": " << err_.str();
        EXPECT_EQ(lit(c.picture), c.colour) << c.picture;
        EXPECT_EQ(Read(c.picture).height, c.height) << c.picture;
    }
    // Run empties the stream each time, so this is the listing of the last case only.
    EXPECT_EQ(out_.str(),
              "SHOW.000 -> SHOW.000.png\nSHOW.001 -> SHOW.001.png\nSHOW.002 -> SHOW.002.png\n");
}

TEST_F(Snap, TheContactSheetShowsEveryThumbnailWithItsNumber) {
    // Five slides: two rows, the first of four. Slide 5 has a gap before it
    // (file .007): the sheet numbers it 5, as the show will.
    for (const char* name : {"T.000", "T.001", "T.002", "T.003", "T.007"})
        folder_.write(name, std::string(kSlideBytes, '\xFF'));
    folder_.write("T.CLR", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n");
    ASSERT_EQ(Run({"export", "--tray", "T", "--sheet", "sheet.png"}), kExitOk) << err_.str();
    EXPECT_EQ(out_.str(), "T -> sheet.png\n");
    const Picture sheet = Read("sheet.png");
    // Four thumbnails across: 32 + 648 + 48 = 728 pixels. The height is 16 + 24 for the top, two
    // rows of 152 less the gap after the last, and a margin of 16, together 344.
    ASSERT_EQ(sheet.width, 2 * 16 + 4 * 162 + 3 * 16);
    ASSERT_EQ(sheet.height, 16 + 24 + 2 * 152 - 16 + 16);
    // The middle of each thumbnail is lit in its slide's colour.
    const int expected[] = {1, 2, 3, 4, 8};
    for (int i = 0; i < 5; ++i) {
        // Columns are 178 apart, a thumbnail of 162 and a gap of 16. The fifth slide starts the
        // second row, so its middle is at x 97, y 40 + 152 + 61 = 253.
        const int x = 16 + (i % 4) * 178 + 81, y = 16 + 24 + (i / 4) * 152 + 61;
        EXPECT_EQ(sheet.pixels[size_t(y) * size_t(sheet.width) + size_t(x)],
                  kCgaPalette[size_t(expected[i])])
            << i;
    }
    // Its label below it, where the font is there: "5  T.007".
    const platform::Font& font = platform::Font::system();
    // Without the font the label is not checked, and the rest of the test still counts.
    if (font.loaded()) {
        std::vector<uint32_t> label;
        // The second row starts at 192; 122 lines of thumbnail and 6 more give 320. The label's
        // eight characters of 8 pixels make the strip 64 wide.
        const int top = 16 + 24 + 152 + 122 + 6;
        for (int y = top; y < top + 8; ++y)
            for (int x = 17; x < 17 + 8 * 8; ++x)
                label.push_back(sheet.pixels[size_t(y) * size_t(sheet.width) + size_t(x)]);
        // A rough count shows that text was drawn at all; the loop after it holds the first
        // character to the font bit by bit, 0x80 being the leftmost column.
        EXPECT_GT(std::count(label.begin(), label.end(), 0xD0D0D0u), 40);
        // The digit 5 drawn with the font.
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                EXPECT_EQ(label[size_t(r) * 64 + size_t(c)] == 0xD0D0D0u,
                          (font.row('5', r) & (0x80 >> c)) != 0);
    }
}

struct BadCase {
    std::vector<std::string> args;
    int code;
    std::string message;  // the start of the error, after "lanterna-snap: "
};

TEST_F(Snap, WrongUseAndMissingFilesAreNamed) {
    Write("a.png", Pattern(640, 480, LeftHalf));
    // A slide of the right size and a readable picture are there, so that a case fails for the
    // reason it names and not for want of input.
    folder_.write("SHOW.000", std::string(kSlideBytes, '\0'));
    folder_.write("text.png", "this is no picture");
    // A value for --threshold may be left out: followed by --dither, it does not swallow that
    // word, and the error is about the two options together. Options can carry values after a
    // space or after "=", and both forms are tried.
    const BadCase cases[] = {
        {{}, kExitUsage, "no command given"},
        {{"frobnicate"}, kExitUsage, "unknown command \"frobnicate\""},
        {{"import", "a.png"}, kExitUsage, "import takes pictures and --tray NAME"},
        {{"import", "a.png", "A.000", "B.000"}, kExitUsage, "import takes pictures"},
        {{"import", "--tray", "T"}, kExitUsage, "import --tray needs at least one picture"},
        {{"import", "a.png", "--tray"}, kExitUsage, "--tray needs a tray name"},
        {{"import", "a.png", "--tray="}, kExitUsage, "--tray needs a tray name"},
        {{"import", "a.png", "--tray", "HOLIDAY.000"},
         kExitUsage,
         "HOLIDAY.000: a tray name is 1 to 8"},
        {{"import", "a.png", "--tray", "LONGHOLIDAY"}, kExitUsage, "LONGHOLIDAY: a tray name"},
        {{"import", "a.png", "A.000", "--threshold", "101"},
         kExitUsage,
         "--threshold takes a percentage"},
        {{"import", "a.png", "A.000", "--threshold=5x"},
         kExitUsage,
         "--threshold takes a percentage"},
        {{"import", "a.png", "A.000", "--threshold", "--dither"},
         kExitUsage,
         "--threshold and --dither"},
        {{"import", "a.png", "A.000", "--fill=yes"}, kExitUsage, "--fill takes no value"},
        {{"import", "a.png", "A.000", "--colour", "3"},
         kExitUsage,
         "unknown option --colour for import"},
        {{"import", "a.png", "TOOLONGNAME.000"},
         kExitUsage,
         "TOOLONGNAME.000: a slide file needs an 8.3 name"},
        {{"export", "SHOW.000", "p.png", "--colour", "16"},
         kExitUsage,
         "--colour takes a colour number"},
        {{"export", "SHOW.000", "p.png", "--colour", "-1"},
         kExitUsage,
         "--colour takes a colour number"},
        {{"export", "SHOW.000", "p.png", "--dither"},
         kExitUsage,
         "unknown option --dither for export"},
        {{"export", "SHOW.000"}, kExitUsage, "export takes a slide file and a picture"},
        {{"export", "--sheet", "s.png"}, kExitUsage, "--sheet needs --tray NAME"},
        {{"export", "--tray", "SHOW", "--sheet", "s.png", "--native"},
         kExitUsage,
         "--native and --sheet"},
        {{"export", "--tray", "SHOW", "a", "b"},
         kExitUsage,
         "export --tray NAME takes at most one folder"},
        {{"import", "missing.png", "A.000"},
         kExitFile,
         "cannot read missing.png: cannot be opened"},
        {{"import", "text.png", "A.000"},
         kExitFile,
         "cannot read text.png: is neither a PNG nor a JPEG"},
        {{"import", "a.png", "nofolder/A.000"},
         kExitFile,
         "cannot write into nofolder: folder not found"},
        {{"export", "MISSING.000", "p.png"}, kExitFile, "cannot read MISSING.000: file not found"},
        {{"export", "SHOW.000", "nofolder/p.png"}, kExitFile, "cannot write nofolder/p.png: "},
        {{"export", "--tray", "NONE"}, kExitFile, "no slides NONE.000 ... found"},
        {{"export", "--tray", "nofolder/SHOW"},
         kExitFile,
         "cannot read the tray nofolder/SHOW: folder not found"},
    };
    for (const BadCase& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        EXPECT_EQ(Run(c.args), c.code) << line;
        EXPECT_TRUE(err_.str().starts_with("lanterna-snap: " + c.message)) << line << "\n"
                                                                           << err_.str();
        // Usage errors end by pointing to --help, except those about a bad name, which state the
        // naming rule themselves; they are told apart by the words of that rule.
        if (c.code == kExitUsage && err_.str().find("8 letters") == std::string::npos &&
            err_.str().find("8.3") == std::string::npos) {
            EXPECT_TRUE(err_.str().ends_with("(lanterna-snap --help tells more)\n")) << line;
        }
    }
    // A.000 was the target of many of the refused imports, so one early write among them would
    // show here.
    EXPECT_FALSE(folder_.read("A.000"));
    for (const char* help : {"--help", "-h", "help"}) {
        EXPECT_EQ(Run({help}), kExitOk);
        EXPECT_TRUE(out_.str().starts_with("Usage: lanterna-snap import PICTURE... --tray NAME"))
            << help;
    }
    // Asking for help wins over the missing slide and picture names, and prints the same text as
    // help without a command.
    EXPECT_EQ(Run({"export", "--help"}), kExitOk);
    EXPECT_EQ(out_.str(), SnapUsage());
}

}  // namespace
