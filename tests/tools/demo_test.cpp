#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/object_file.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"
#include "support/temp_folder.h"
#include "tools/demo_show.h"
#include "tools/snap.h"
#include "tools_fixture.h"

using namespace lanterna;
using namespace lanterna::tools;

namespace {

class Demo : public ToolsTest {};

TEST_F(Demo, ShowReadsBackWithTheShowsOwnReaders) {
    std::string error;
    ASSERT_EQ(MakeDemoShow(folder_.path().string(), error), kExitOk) << error;

    // Emptied first, so that the values checked below come from the files and not from an earlier
    // use of the program-wide show. ShowName has to be set before the calls that are given no file
    // name, such as ReadSlideColours.
    lanterna::current_show() = {};
    current_show().ShowName = kDemoShowName;
    std::string title, producer, date;
    ASSERT_EQ(ReadTrayRecord("DEMO.TIT", title, producer, date), 0);
    CloseTrayRecord();
    EXPECT_EQ(title, "LANTERNA MAGICA demonstration");
    EXPECT_EQ(producer, "the LANTERNA MAGICA project");
    EXPECT_EQ(date, kDemoDate);
    const int last = current_show().LastSlide;
    // LastSlide counts from 0: a show of six slides has 5 here.
    EXPECT_EQ(last, int(DemoSlides().size()) - 1);
    EXPECT_GE(last, 4);
    // The intermission: three objects and six tunes, each written beside the show.
    std::vector<std::string> names(std::begin(kDemoObjects), std::end(kDemoObjects));
    names.insert(names.end(), std::begin(kDemoMusic), std::end(kDemoMusic));
    for (int k = 1; k <= 9; ++k) {
        // Intermission names stand from slot 1 on, padded with blanks to 8 characters: SODA gets
        // four, CANDYBOX none. A name over 8 would wrap the unsigned subtraction to a huge count,
        // and the string constructor would throw.
        std::string name = names[size_t(k - 1)];
        EXPECT_EQ(current_show().IntermissionNames[size_t(k)],
                  name + std::string(8 - name.size(), ' '))
            << k;
    }

    // Slides 000 ... LastSlide, each a whole screen with something on it.
    for (int slide = 1; slide <= last + 1; ++slide) {
        // Slides count from 1 here but their files from 000, so with LastSlide 5 the loop ends at
        // slide 6, file 005, and file 006 must not exist.
        auto bytes = folder_.read(SlideFileName(slide));
        ASSERT_TRUE(bytes) << SlideFileName(slide);
        EXPECT_EQ(bytes->size(), 16384u);
        EXPECT_NE(bytes->find_first_not_of('\0'), std::string::npos);
        // A screen is two banks of 8192 bytes, each holding 100 lines of 80 bytes. That leaves 192
        // spare bytes at 8000 and again at 8192 + 8000 = 16192, which must stay zero.
        EXPECT_EQ(bytes->substr(8000, 192), std::string(192, '\0'));
        EXPECT_EQ(bytes->substr(16192), std::string(192, '\0'));
    }
    EXPECT_FALSE(folder_.read(NumberedFileName(kDemoShowName, last + 1)));

    // One colour a slide, written " 15 " and read back as they were made.
    ASSERT_EQ(ReadSlideColours(), 0);
    for (int slide = 1; slide <= last + 1; ++slide)
        EXPECT_EQ(current_show().SlideColours[size_t(slide)],
                  DemoSlides()[size_t(slide - 1)].colour);
    std::string expected;
    for (const DemoSlide& s : DemoSlides()) expected += " " + std::to_string(s.colour) + " \r\n";
    EXPECT_EQ(folder_.read("DEMO.CLR"), expected);
    ASSERT_EQ(LoadSlideColours(), 0);  // nothing is missing, so nothing is added
    EXPECT_EQ(folder_.read("DEMO.CLR"), expected);

    // Index pages of 23 lines of 78 characters that list every slide.
    EXPECT_EQ(IndexPageCount("DEMO.INX"), 1);
    auto index = folder_.read("DEMO.INX");
    ASSERT_TRUE(index);
    EXPECT_EQ(index->size(), size_t(kPageRecordSize));
    for (const DemoSlide& s : DemoSlides())
        EXPECT_NE(index->find(s.caption), std::string::npos) << s.caption;
    // Unused places in the page must hold characters such as blanks, never zero bytes.
    EXPECT_EQ(index->find('\0'), std::string::npos);
    EXPECT_EQ(*index, DemoIndexPages()[0]);
}

// The objects as the object editor saves them: they read back as images the
// show can glide, the second with the tag that labels it; the music files
// and settings as they stand in assets/demo.
TEST_F(Demo, IntermissionFilesAsTheEditorAndTheShowReadThem) {
    std::string error;
    ASSERT_EQ(MakeDemoShow(folder_.path().string(), error), kExitOk) << error;
    for (const char* name : kDemoObjects) {
        auto file = folder_.read(std::string(name) + ".DRA");
        ASSERT_TRUE(file) << name;
        const drawing::ObjectImageRead read = drawing::ReadObjectImage(*file);
        ASSERT_TRUE(read.ok()) << name << " line " << read.line;
        EXPECT_GT(read.image.header.extent_x, 2) << name;
        EXPECT_LE(read.image.header.extent_x, 160) << name;
        EXPECT_GT(read.image.header.extent_y, 2) << name;
        EXPECT_FALSE(drawing::ReadObjectText(*file).empty()) << name;
    }
    EXPECT_EQ(drawing::ReadObjectImage(*folder_.read("CANDYBOX.DRA")).image.tag, "' candybox");
    EXPECT_STREQ(kDemoObjects[1], "CANDYBOX");
    // The tag box lists "NAME " sorted by character codes and keeps that
    // order: a user who tags the three gets the tray's order.
    std::vector<std::string> listed;
    for (const char* name : kDemoObjects) listed.push_back(std::string(name) + ' ');
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    const std::string source = LANTERNA_SOURCE_DIR "/assets/demo/";
    for (const char* name : kDemoMusic) {
        const std::string file = std::string(name) + ".MUS";
        EXPECT_EQ(folder_.read(file), test_support::read_file(source + file)) << file;
    }
    EXPECT_EQ(folder_.read("MUSICVAL.CFG"), test_support::read_file(source + "MUSICVAL.CFG"));

    // A user's own settings are kept when the show is made again.
    folder_.write("MUSICVAL.CFG", " 3 , 4 \r\n");
    ASSERT_EQ(MakeDemoShow(folder_.path().string(), error), kExitOk) << error;
    EXPECT_EQ(folder_.read("MUSICVAL.CFG"), " 3 , 4 \r\n");
}

TEST_F(Demo, SameBytesOnEveryRunAndOverAnOlderShow) {
    std::filesystem::create_directories(folder_.path() / "a");
    std::filesystem::create_directories(folder_.path() / "b");
    // An older show in b: a longer index and another title.
    folder_.write("b/DEMO.INX", std::string(3 * 1794, 'x'));
    folder_.write("b/DEMO.TIT", std::string(248, 'y'));
    folder_.write("b/DEMO.CLR", " 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
    std::string error;
    ASSERT_EQ(MakeDemoShow((folder_.path() / "a").string(), error), kExitOk) << error;
    ASSERT_EQ(MakeDemoShow((folder_.path() / "b").string(), error), kExitOk) << error;
    EXPECT_EQ(std::filesystem::current_path(), folder_.path());
    for (const char* name :
         {"DEMO.000", "DEMO.001", "DEMO.002", "DEMO.003", "DEMO.004", "DEMO.005", "DEMO.TIT",
          "DEMO.CLR", "DEMO.INX", "BIGCONE.DRA", "CANDYBOX.DRA", "SODA.DRA"}) {
        auto a = folder_.read(std::string("a/") + name), b = folder_.read(std::string("b/") + name);
        ASSERT_TRUE(a && b) << name;
        EXPECT_EQ(*a, *b) << name;
    }
    // Every slide differs from the others.
    std::vector<std::string> slides;
    for (int k = 0; k < int(DemoSlides().size()); ++k)
        slides.push_back(*folder_.read("a/" + NumberedFileName("DEMO", k)));
    std::sort(slides.begin(), slides.end());
    EXPECT_EQ(std::unique(slides.begin(), slides.end()), slides.end());
}

TEST_F(Demo, CommandLine) {
    std::ostringstream out, err;
    EXPECT_EQ(DemoMain({}, out, err), kExitUsage);
    EXPECT_NE(err.str().find("Usage: lanterna-demo FOLDER"), std::string::npos);
    EXPECT_EQ(DemoMain({"a", "b"}, out, err), kExitUsage);
    EXPECT_EQ(DemoMain({"--frob"}, out, err), kExitUsage);
    err.str("");
    EXPECT_EQ(DemoMain({(folder_.path() / "missing").string()}, out, err), kExitFile);
    EXPECT_NE(err.str().find("lanterna-demo: cannot use the folder"), std::string::npos)
        << err.str();
    EXPECT_EQ(DemoMain({folder_.path().string()}, out, err), kExitOk);
    EXPECT_TRUE(folder_.read("DEMO.000"));
}

}  // namespace
