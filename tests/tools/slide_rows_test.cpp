// Slides made from pictures read row by row: the same slide to the last bit
// as from the whole picture where it is read at full scale, the light kept
// where a large JPEG is read at a smaller scale.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/temp_folder.h"
#include "test_pictures.h"
#include "tools/slide_image.h"

using namespace lanterna::tools;

namespace {

// Makes slides along two paths and compares them: ReadSlide straight from a file, and ReadPicture
// followed by MakeSlide on the whole picture. Pictures drawn here are written to a temporary
// folder in many PNG and JPEG forms, and each is turned into a slide under five settings. Where
// the file is read at full scale the bytes must be equal; where ScaleDenominator picks a smaller
// scale only the light of each block is held to a limit.
bool Circle(int x, int y) { return (x - 300) * (x - 300) + (y - 200) * (y - 200) < 150 * 150; }

TEST(SlideRows, ReadSlideGivesTheSlideOfTheWholePictureBitForBit) {
    test_support::TempFolder folder("slide_rows");
    const Picture photo = TestPicture(800, 600);
    // The remainder keeps the sum within a byte: at x 599, y 6 it is 255 + 6 = 261, which becomes
    // 5. Without it the multiplication would carry from one colour channel into the next.
    const Picture grey =
        Make(600, 400, [&](int x, int y) { return (x * 255 / 599 + y % 7) % 256 * 0x010101u; });
    // Exactly two colours, so the default settings cut this picture instead of dithering it, and
    // both paths have to find that out.
    const Picture two =
        Make(600, 400, [](int x, int y) { return Circle(x, y) ? 0xFFFFFFu : 0x202020u; });
    // Already 640 x 200, the size taken one for one. The pattern is squares of 4 by 4 pixels: (4,
    // 0) is light, (4, 4) is dark again.
    const Picture slide = Make(640, 200, [](int x, int y) { return (x ^ y) & 4 ? 0xC0C0C0u : 0u; });
    std::string why;
    const struct {
        const char* name;
        std::function<bool(const std::string&)> write;
    } files[] = {
        {"rgb.png",
         [&](const std::string& f) { return WritePng(f, photo, PNG_COLOR_TYPE_RGB, 8); }},
        {"palette.png",
         [&](const std::string& f) { return WritePng(f, grey, PNG_COLOR_TYPE_PALETTE, 8); }},
        {"palette4.png",
         [&](const std::string& f) { return WritePng(f, grey, PNG_COLOR_TYPE_PALETTE, 4); }},
        {"grey.png",
         [&](const std::string& f) { return WritePng(f, grey, PNG_COLOR_TYPE_GRAY, 8); }},
        {"grey2.png",
         [&](const std::string& f) { return WritePng(f, grey, PNG_COLOR_TYPE_GRAY, 2); }},
        {"bilevel.png",
         [&](const std::string& f) { return WritePng(f, two, PNG_COLOR_TYPE_GRAY, 1); }},
        {"two.png", [&](const std::string& f) { return WritePng(f, two, PNG_COLOR_TYPE_RGB, 8); }},
        {"slide.png",
         [&](const std::string& f) { return WritePng(f, slide, PNG_COLOR_TYPE_RGB, 8); }},
        // Read whole, as ever: alpha, 16 bits, interlaced.
        {"alpha.png",
         [&](const std::string& f) { return WritePng(f, photo, PNG_COLOR_TYPE_RGB_ALPHA, 8); }},
        {"deep.png",
         [&](const std::string& f) { return WritePng(f, grey, PNG_COLOR_TYPE_GRAY, 16); }},
        {"interlaced.png",
         [&](const std::string& f) { return WritePng(f, photo, PNG_COLOR_TYPE_RGB, 8, true); }},
        {"photo.jpg",
         [&](const std::string& f) { return folder.write(f, Jpeg(photo, false)), true; }},
        {"grey.jpg", [&](const std::string& f) { return folder.write(f, Jpeg(grey, true)), true; }},
        {"turned.jpg",
         [&](const std::string& f) { return folder.write(f, Jpeg(photo, false, 6)), true; }},
    };
    SlideMaking fill, threshold, invert, dither;
    fill.fill = true;
    threshold.threshold = 0.3;
    invert.invert = true;
    dither.dither = true;
    // The "way" in a failure message is the index here: 0 is the default, 1 fill, 2 threshold, 3
    // invert, 4 dither.
    const SlideMaking hows[] = {{}, fill, threshold, invert, dither};
    for (const auto& f : files) {
        const std::string path = folder.file(f.name);
        ASSERT_TRUE(f.write(path)) << f.name;
        Picture whole;
        ASSERT_TRUE(ReadPicture(path, whole, why)) << f.name << ": " << why;
        for (size_t k = 0; k < std::size(hows); ++k) {
            SlideBytes rows{};
            ASSERT_TRUE(ReadSlide(path, hows[k], rows, why)) << f.name << ": " << why;
            // Compared as a bool, so a mismatch prints the file and the way and not thousands of
            // bytes.
            EXPECT_TRUE(rows == MakeSlide(whole, hows[k])) << f.name << ", way " << k;
        }
    }
}

// Each expected value is the largest of 1, 2, 4 and 8 that leaves enough pixels: 4000 columns at
// 1/4 are 1000 for the 640 needed, at 1/8 only 500.
TEST(SlideRows, ScaleKeepsAtLeastTheSlidesResolution) {
    const struct {
        int w, h;
        bool fill;
        int denominator;
    } cases[] = {
        {4000, 3000, false, 4},  // 1000 x 750 for 640 columns
        {8000, 6000, false, 8},  // 1000 x 750
        {8192, 8192, false, 8},  // 1024 for 480 columns
        {1280, 960, false, 2},   // 640 x 480: just enough
        {1200, 900, false, 1},   // 600 columns at 1/2: too few  {640, 480, false, 1}, {640, 200,
                                 // false, 1},  // a slide's own pixels
        {6000, 1000, false, 8},  // 750 for 640 columns
        {6000, 1000, true, 2},   // filled: 2880 columns, 1/2 gives 3000
        {1000, 8000, false, 8},  // 125 x 1000 for 60 columns and 200 lines
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaleDenominator(c.w, c.h, c.fill), c.denominator)
            << c.w << " x " << c.h << (c.fill ? " filled" : "");
}

TEST(SlideRows, ALargeJpegReadAtAQuarterKeepsTheLightOfEveryBlock) {
    test_support::TempFolder folder("slide_rows");
    const Picture big = TestPicture(2600, 1950);
    // Holds the premise of the test: 2600 / 4 = 650 columns are enough for 640, 2600 / 8 = 325 are
    // not. At a scale of 1 the comparison below would show nothing about reduced reading.
    ASSERT_EQ(ScaleDenominator(big.width, big.height, false), 4);
    folder.write("big.jpg", Jpeg(big, false));
    std::string why;
    Picture whole;
    SlideBytes rows{};
    ASSERT_TRUE(ReadPicture(folder.file("big.jpg"), whole, why)) << why;
    ASSERT_TRUE(ReadSlide(folder.file("big.jpg"), {}, rows, why)) << why;
    // Dots may fall elsewhere when the source was reduced first, so both slides are exported at
    // 4:3 and compared by the light of their blocks, not pixel by pixel.
    const std::vector<double> want = BlockLight(SlidePicture(MakeSlide(whole, {}), kWhite, false)),
                              got = BlockLight(SlidePicture(rows, kWhite, false));
    double worst = 0;
    for (size_t i = 0; i < want.size(); ++i) worst = std::max(worst, std::abs(want[i] - got[i]));
    // The limit is on the worst block, so one bad spot cannot hide in a good mean.
    EXPECT_LE(worst, 0.05);
}

}  // namespace
