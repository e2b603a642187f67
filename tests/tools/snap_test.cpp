#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "platform/video/png_file.h"
#include "platform/video/render.h"
#include "tools/slide_image.h"
#include "tools/snap.h"
#include "tools_fixture.h"

using namespace lanterna::tools;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

class Snap : public ToolsTest {
protected:
    int Run(const std::vector<std::string>& args) {
        out_.str("");
        err_.str("");
        return SnapMain(args, out_, err_);
    }
    void WritePicture(const std::string& name, const std::vector<uint32_t>& pixels, int w, int h) {
        std::string why;
        ASSERT_TRUE(platform::write_png((folder_.path() / name).string(), pixels, w, h, why)) << why;
    }
    std::vector<uint32_t> ReadPicture(const std::string& name) {
        std::vector<uint32_t> pixels;
        int w = 0, h = 0;
        std::string why;
        EXPECT_TRUE(platform::read_png((folder_.path() / name).string(), pixels, w, h, why)) << why;
        EXPECT_EQ(w, 640);
        EXPECT_EQ(h, 200);
        return pixels;
    }
    // Whether pixel (x, y) is lit in a slide file's bytes.
    static bool Lit(const std::string& slide, int x, int y) {
        size_t offset = size_t(y & 1) * 8192 + size_t(y / 2) * 80 + size_t(x / 8);
        return (uint8_t(slide[offset]) & (0x80 >> (x % 8))) != 0;
    }
    // A grey ramp from black at the left to white at the right.
    void WriteRamp(const std::string& name) {
        std::vector<uint32_t> ramp(640 * 200);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 640; ++x) {
                uint32_t v = uint32_t(std::lround(x * 255.0 / 639.0));
                ramp[size_t(y) * 640 + size_t(x)] = v * 0x010101u;
            }
        WritePicture(name, ramp, 640, 200);
    }
    std::ostringstream out_, err_;
};

bool Pattern(int x, int y) { return (x * 7 + y * 13) % 5 == 0 || (x / 8 + y) % 9 == 0; }

TEST_F(Snap, RoundTripKeepsEveryPixelInTheInterlacedLayout) {
    std::vector<uint32_t> pixels(640 * 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x) pixels[size_t(y) * 640 + size_t(x)] = Pattern(x, y) ? kWhite : 0;
    WritePicture("IN.PNG", pixels, 640, 200);
    ASSERT_EQ(Run({"import", "IN.PNG", "SHOW.000"}), kExitOk) << err_.str();
    auto slide = folder_.read("SHOW.000");
    ASSERT_TRUE(slide);
    ASSERT_EQ(slide->size(), 16384u);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_EQ(Lit(*slide, x, y), Pattern(x, y)) << x << "," << y;
    for (size_t i : {size_t(8000), size_t(8191), size_t(16192), size_t(16383)})
        EXPECT_EQ((*slide)[i], '\0') << i;
    EXPECT_EQ(slide->find_first_not_of('\0', 8000), 8192u);
    EXPECT_EQ(slide->find_first_not_of('\0', 16192), std::string::npos);

    for (int colour : {15, 4}) {
        std::vector<std::string> args = {"export", "SHOW.000", "OUT.PNG"};
        if (colour != 15) args.insert(args.end(), {"--colour", std::to_string(colour)});
        ASSERT_EQ(Run(args), kExitOk) << err_.str();
        auto back = ReadPicture("OUT.PNG");
        ASSERT_EQ(back.size(), pixels.size());
        for (size_t i = 0; i < back.size(); ++i)
            ASSERT_EQ(back[i], pixels[i] ? platform::kCgaPalette[size_t(colour)] : 0u) << i;
    }
}

TEST_F(Snap, OnePixelLandsInItsByteAndBit) {
    // Odd line 3 is the second line of the odd half: 8192 + 80; x 9 is
    // the second bit of byte 1.
    std::vector<uint8_t> bits(640 * 200, 0);
    bits[3 * 640 + 9] = 1;
    SlideBytes slide = PackSlide(bits);
    EXPECT_EQ(slide[8192 + 80 + 1], 0x40);
    EXPECT_EQ(std::count(slide.begin(), slide.end(), 0), 16383);
    EXPECT_EQ(UnpackSlide(slide), bits);
}

TEST_F(Snap, PicturesOfOtherSizesAreScaledToTheScreen) {
    // 640 x 480, white above and black below: squeezed to 200 lines.
    std::vector<uint32_t> tall(640 * 480, 0);
    std::fill(tall.begin(), tall.begin() + 640 * 240, kWhite);
    WritePicture("TALL.PNG", tall, 640, 480);
    ASSERT_EQ(Run({"import", "TALL.PNG", "TALL.000"}), kExitOk) << err_.str();
    auto slide = folder_.read("TALL.000");
    ASSERT_TRUE(slide);
    for (int y : {0, 1, 98, 99, 100, 101, 199}) EXPECT_EQ(Lit(*slide, 321, y), y < 100) << y;

    // 320 x 100 enlarged: every source pixel becomes a 2 x 2 block.
    std::vector<uint32_t> small(320 * 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 320; ++x) small[size_t(y) * 320 + size_t(x)] = Pattern(x, y) ? kWhite : 0;
    WritePicture("SMALL.PNG", small, 320, 100);
    ASSERT_EQ(Run({"import", "SMALL.PNG", "SMALL.000"}), kExitOk) << err_.str();
    slide = folder_.read("SMALL.000");
    ASSERT_TRUE(slide);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_EQ(Lit(*slide, x, y), Pattern(x / 2, y / 2)) << x << "," << y;
}

TEST_F(Snap, ThresholdCutsAGreyRampWhereDitheringShadesIt) {
    WriteRamp("RAMP.PNG");
    ASSERT_EQ(Run({"import", "RAMP.PNG", "HALF.000"}), kExitOk) << err_.str();
    ASSERT_EQ(Run({"import", "RAMP.PNG", "QUART.000", "--threshold", "25"}), kExitOk);
    ASSERT_EQ(Run({"import", "RAMP.PNG", "DITH.000", "--dither"}), kExitOk);
    auto half = folder_.read("HALF.000"), quarter = folder_.read("QUART.000"), dith = folder_.read("DITH.000");
    ASSERT_TRUE(half && quarter && dith);
    // A column is lit where its grey is at least the threshold.
    for (int x = 0; x < 640; ++x) {
        double grey = std::lround(x * 255.0 / 639.0);
        for (int y : {0, 1, 117, 199}) {
            ASSERT_EQ(Lit(*half, x, y), grey >= 127.5) << x;
            ASSERT_EQ(Lit(*quarter, x, y), grey >= 63.75) << x;
        }
    }
    // Dithered, each band of 64 columns is lit in about its share of grey.
    for (int band = 0; band < 10; ++band) {
        int lit = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = band * 64; x < band * 64 + 64; ++x) lit += Lit(*dith, x, y);
        double share = lit / (64.0 * 200.0);
        double grey = (band * 64 + 31.5) / 639.0;
        EXPECT_NEAR(share, grey, 0.03) << "band " << band;
    }
}

TEST_F(Snap, ExportReadsOnlyTheFirst16384BytesAndShortFilesAsZeros) {
    // 100 bytes: line 0 whole and the first 160 pixels of line 2.
    folder_.write("SHORT.000", std::string(100, '\xFF'));
    ASSERT_EQ(Run({"export", "SHORT.000", "SHORT.PNG"}), kExitOk) << err_.str();
    auto shortPicture = ReadPicture("SHORT.PNG");
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x) {
            bool lit = y == 0 || (y == 2 && x < 160);
            ASSERT_EQ(shortPicture[size_t(y) * 640 + size_t(x)], lit ? kWhite : 0u) << x << "," << y;
        }
    // Bytes after 16,383 are never shown.
    folder_.write("LONG.000", std::string(16384, '\0') + std::string(4000, '\xFF'));
    ASSERT_EQ(Run({"export", "LONG.000", "LONG.PNG", "--colour", "14"}), kExitOk) << err_.str();
    auto longPicture = ReadPicture("LONG.PNG");
    EXPECT_EQ(std::count(longPicture.begin(), longPicture.end(), 0u), 640 * 200);
    // An empty file is a black picture.
    folder_.write("EMPTY.000", "");
    EXPECT_EQ(Run({"export", "EMPTY.000", "EMPTY.PNG"}), kExitOk) << err_.str();
}

TEST_F(Snap, SlidesInOtherFoldersAndBackToTheCurrentOne) {
    std::filesystem::create_directories(folder_.path() / "shows");
    WriteRamp("RAMP.PNG");
    ASSERT_EQ(Run({"import", "RAMP.PNG", "shows/SHOW.000"}), kExitOk) << err_.str();
    EXPECT_TRUE(folder_.read("shows/SHOW.000"));
    ASSERT_EQ(Run({"export", "shows/SHOW.000", "BACK.PNG"}), kExitOk) << err_.str();
    EXPECT_TRUE(folder_.read("BACK.PNG"));
    EXPECT_EQ(std::filesystem::current_path(), folder_.path());
}

struct BadCase {
    std::vector<std::string> args;
    int code;
};

TEST_F(Snap, BadArgumentsAndFilesAreReported) {
    WriteRamp("RAMP.PNG");
    folder_.write("SHOW.000", std::string(16384, '\0'));
    folder_.write("NOTPNG.PNG", "this is no picture");
    const BadCase cases[] = {
        {{}, kExitUsage},
        {{"frobnicate"}, kExitUsage},
        {{"import", "RAMP.PNG"}, kExitUsage},
        {{"import", "RAMP.PNG", "A.000", "B.000"}, kExitUsage},
        {{"import", "RAMP.PNG", "A.000", "--threshold"}, kExitUsage},
        {{"import", "RAMP.PNG", "A.000", "--threshold", "101"}, kExitUsage},
        {{"import", "RAMP.PNG", "A.000", "--threshold", "5x"}, kExitUsage},
        {{"import", "RAMP.PNG", "A.000", "--threshold", "40", "--dither"}, kExitUsage},
        {{"import", "RAMP.PNG", "A.000", "--colour", "3"}, kExitUsage},
        {{"import", "RAMP.PNG", "TOOLONGNAME.000"}, kExitUsage},
        {{"import", "RAMP.PNG", "SHOW.0000"}, kExitUsage},
        {{"export", "SHOW.000", "P.PNG", "--colour", "16"}, kExitUsage},
        {{"export", "SHOW.000", "P.PNG", "--colour", "-1"}, kExitUsage},
        {{"export", "SHOW.000", "P.PNG", "--dither"}, kExitUsage},
        {{"import", "MISSING.PNG", "A.000"}, kExitFile},
        {{"import", "NOTPNG.PNG", "A.000"}, kExitFile},
        {{"import", "RAMP.PNG", "nofolder/A.000"}, kExitFile},
        {{"export", "MISSING.000", "P.PNG"}, kExitFile},
        {{"export", "SHOW.000", "nofolder/P.PNG"}, kExitFile},
    };
    for (const BadCase& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        EXPECT_EQ(Run(c.args), c.code) << line;
        EXPECT_TRUE(err_.str().starts_with("lanterna-snap: ")) << line << err_.str();
        if (c.code == kExitUsage && err_.str().find("8.3") == std::string::npos) {
            EXPECT_NE(err_.str().find("usage: lanterna-snap"), std::string::npos) << line;
        }
    }
    EXPECT_FALSE(folder_.read("A.000"));
    EXPECT_EQ(Run({"--help"}), kExitOk);
    EXPECT_NE(out_.str().find("usage: lanterna-snap import"), std::string::npos);
}

}  // namespace
