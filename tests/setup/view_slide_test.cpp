/*
 * Calls ViewSlide directly and compares the emulated video memory, colour register and mode with
 * the slide file and the colour table. Tray names the show and writes its slide files but no
 * colour file, so a test that needs certain colours writes V.CLR before the call. ExpectPicture
 * then checks the picture around the label, and the label itself is checked through its text and
 * single pixels.
 */
#include "setup/view_slide.h"

#include <string>

#include "app/startup_facts.h"
#include "components/basic.h"
#include "setup_fixture.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"

using namespace lanterna;
using namespace setuptest;

namespace {

class ViewSlideTest : public SetupRun {
protected:
    // Slides count from 1 but files and LastSlide from 0, so slide 6 would be V.005.
    void Tray(int slides) {
        current_show().ShowName = "V";
        current_show().LastSlide = slides - 1;
        for (int s = 1; s <= slides; ++s) WriteFile(SlideFileName(s), SlideBytes(s));
    }
    // Video memory outside the label (text rows 1-3, columns 1-17) holds the
    // file's first 16,384 bytes.
    void ExpectPicture(const std::string& bytes, const std::string& context) {
        int wrong = 0;
        for (int off = 0; off < 16384; ++off) {
            const int line = off < 8192 ? (off / 80) * 2 : ((off - 8192) / 80) * 2 + 1;
            const int column = (off % 8192) % 80;
            // The label covers 24 lines of 17 bytes. The 192 bytes after the last line of each
            // half are compared as well.
            if ((off % 8192) < 8000 && line < 24 && column < 17) continue;
            if (machine_->peek(0xB800, uint16_t(off)) != uint8_t(bytes[size_t(off)])) {
                // Only the first five differences are reported one by one; the total is checked at
                // the end.
                if (wrong < 5) ADD_FAILURE() << context << " offset " << off;
                ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << context;
    }
};

TEST_F(ViewSlideTest, LoadsTheSlideInItsColourAndLabelsIt) {
    Tray(3);
    WriteFile("V.CLR", "7\r\n 3 \r\n");
    const double before = machine_->now();
    EXPECT_EQ(ViewSlide(SlideFileName(2), 2, FALSE), FALSE);
    EXPECT_EQ(machine_->mode(), platform::VideoMode::cga640);
    EXPECT_EQ(machine_->colour_select(), 3);
    ExpectPicture(SlideBytes(2), "slide 2");
    EXPECT_TRUE(GraphicsText(*machine_, 2, 4, "Slide # 2"));
    EXPECT_TRUE(GraphicsText(*machine_, 1, 1, std::string(17, ' ')) == false)
        << "the label's frame is drawn";
    // The frames: (0,2)-(135,23) and (4,4)-(129,21).
    platform::Graphics g(*machine_);
    // The label is 17 characters of 8 pixels by 3 rows of 8 lines, so its last pixel is (135,23).
    // The points are opposite corners of both frames, one on the outer top edge and one on the
    // inner bottom edge.
    for (auto [x, y] : {std::pair{0, 2}, {135, 23}, {4, 4}, {129, 21}, {60, 2}, {60, 21}})
        EXPECT_EQ(g.point(x, y), 1) << x << "," << y;
    EXPECT_EQ(g.point(2, 10), 0) << "the label area is blanked";
    EXPECT_LT(machine_->now() - before, 1.0) << "no wait without the flag";
    // The colour file gained the missing third slide.
    EXPECT_EQ(ReadFile("V.CLR"), "7\r\n 3 \r\n 7 \r\n");
}

TEST_F(ViewSlideTest, HerculesModeShowsTheSlideInColourSevenAsTheShowDoes) {
    Tray(1);
    WriteFile("V.CLR", "12\r\n");
    startup().HerculesMode = TRUE;
    ViewSlide(SlideFileName(1), 1, FALSE);
    EXPECT_EQ(machine_->colour_select(), 7) << "not the slide's colour 12";
    ExpectPicture(SlideBytes(1), "hercules");
}

TEST_F(ViewSlideTest, WaitsForAKeyAndGoesBackToText) {
    Tray(1);
    bool inGraphics = false;
    Keys({Ch('x')},
         [&](platform::Machine& m, int) { inGraphics = m.mode() == platform::VideoMode::cga640; });
    // With the flag set the call returns TRUE and the screen is back in text; without it the other
    // tests get FALSE and find the slide still showing.
    EXPECT_EQ(ViewSlide(SlideFileName(1), 1, TRUE), TRUE);
    EXPECT_TRUE(inGraphics);
    EXPECT_FALSE(RanOut());
    EXPECT_EQ(machine_->mode(), platform::VideoMode::text80);
}

TEST_F(ViewSlideTest, ShortOrMissingFiles) {
    Tray(2);
    // 4,004 bytes: the first 50 lines' bytes and four of the next.
    WriteFile(SlideFileName(1), std::string(4004, '\xFF'));
    ViewSlide(SlideFileName(1), 1, FALSE);
    EXPECT_EQ(machine_->peek(0xB800, 4003), 0xFF) << "the bytes the file has";
    EXPECT_EQ(machine_->peek(0xB800, 4004), 0) << "the rest stays black";
    // Neither the file nor a colour line exists for slide 6, yet the label is still drawn.
    EXPECT_EQ(ViewSlide("V.005", 6, FALSE), FALSE);
    EXPECT_EQ(machine_->peek(0xB800, 100 * 80), 0);
    EXPECT_EQ(machine_->colour_select(), 7) << "a slide beyond the table has colour 7";
    EXPECT_TRUE(GraphicsText(*machine_, 2, 4, "Slide # 6"));
}

}  // namespace
