// The picture work of lanterna-snap: true shape on the 4:3 screen, light
// kept by the dithering, line art kept pixel for pixel, JPEG pictures.
#include "tools/slide_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "test_pictures.h"

using namespace lanterna::tools;

namespace {

bool Lit(const SlideBytes& s, int x, int y) {
    return (s[SlideByteOffset(x, y)] & SlideBitMask(x)) != 0;
}

// The lit rows and columns of a slide: first and last of each, or -1.
struct Extent {
    int top = -1, bottom = -1, left = -1, right = -1;
    bool operator==(const Extent&) const = default;
};
Extent LitExtent(const SlideBytes& s) {
    Extent e;
    for (int y = 0; y < kSlideHeight; ++y)
        for (int x = 0; x < kSlideWidth; ++x)
            if (Lit(s, x, y)) {
                if (e.top < 0) e.top = y;
                e.bottom = y;
                e.left = e.left < 0 ? x : std::min(e.left, x);
                e.right = std::max(e.right, x);
            }
    return e;
}

// The picture as the 4:3 frame shows it, letterboxed (nearest pixel).
Picture InFrame(const Picture& p) {
    const double s = std::min(640.0 / p.width, 480.0 / p.height);
    const double left = (640 - p.width * s) / 2, top = (480 - p.height * s) / 2;
    return Make(640, 480, [&](int x, int y) {
        const double u = (x + 0.5 - left) / s, v = (y + 0.5 - top) / s;
        if (u < 0 || v < 0 || u >= p.width || v >= p.height) return 0u;
        return p.pixels[size_t(v) * size_t(p.width) + size_t(u)];
    });
}

TEST(SlideImage, LightIsDecodedAndEncodedAsSrgb) {
    const struct {
        uint8_t srgb;
        double linear;
    } cases[] = {{0, 0.0}, {10, 0.003035}, {128, 0.215861}, {188, 0.502886}, {255, 1.0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(LinearFromSrgb(c.srgb), c.linear, 1e-6) << int(c.srgb);
        EXPECT_EQ(SrgbFromLinear(c.linear), c.srgb) << int(c.srgb);
    }
    EXPECT_NEAR(PixelLight(0xFF0000), 0.2126, 1e-9);
    EXPECT_NEAR(PixelLight(0x00FF00), 0.7152, 1e-9);
    EXPECT_NEAR(PixelLight(0x0000FF), 0.0722, 1e-9);
}

TEST(SlideImage, PicturesKeepTheirShapeOnTheFourByThreeScreen) {
    // Slide line y covers frame units 2.4 y to 2.4 (y + 1).
    auto white = [](int, int) { return kWhite; };
    auto bordered = [](int x, int) { return x < 100 || x >= 700 ? 0u : kWhite; };
    const struct {
        const char* what;
        int w, h;
        std::function<uint32_t(int, int)> at;
        bool fill;
        Extent lit;
    } cases[] = {
        {"4:3 fills the slide", 640, 480, white, false, {0, 199, 0, 639}},
        {"4:3 of another size", 1024, 768, white, false, {0, 199, 0, 639}},
        {"16:9: 60 units of black above and below", 1920, 1080, white, false, {25, 174, 0, 639}},
        {"3:4: 140 units at either side", 480, 640, white, false, {0, 199, 140, 499}},
        {"square", 300, 300, white, false, {0, 199, 80, 559}},
        {"2:1 wide", 800, 400, white, false, {33, 166, 0, 639}},
        {"16:9 filled: the sides cropped", 800, 450, bordered, true, {0, 199, 0, 639}},
        {"3:4 filled", 480, 640, white, true, {0, 199, 0, 639}},
        {"640 x 200 is taken one for one", 640, 200, white, false, {0, 199, 0, 639}},
    };
    for (const auto& c : cases) {
        SlideMaking how;
        how.fill = c.fill;
        how.threshold = 0.5;
        EXPECT_EQ(LitExtent(MakeSlide(Make(c.w, c.h, c.at), how)), c.lit) << c.what;
    }
    // The 16:9 picture with its borders, fitted: they stay, as black.
    SlideMaking fit;
    fit.threshold = 0.5;
    EXPECT_EQ(LitExtent(MakeSlide(Make(800, 450, bordered), fit)), (Extent{25, 174, 80, 559}));
}

TEST(SlideImage, AnExportedPictureMatchesTheSourcesLightInEverySixteenBySixteenBlock) {
    // The 4:3 picture and a 16:9 one (letterboxed); dithered, exported at
    // 4:3 in white and compared in linear light.
    for (auto [w, h] : {std::pair{640, 480}, std::pair{800, 450}}) {
        const Picture source = TestPicture(w, h);
        const Picture back = SlidePicture(MakeSlide(source, {}), kWhite, false);
        ASSERT_EQ(back.width, 640);
        ASSERT_EQ(back.height, 480);
        const std::vector<double> want = BlockLight(InFrame(source)), got = BlockLight(back);
        double worst = 0, sum = 0;
        for (size_t i = 0; i < want.size(); ++i) {
            worst = std::max(worst, std::abs(want[i] - got[i]));
            sum += std::abs(want[i] - got[i]);
        }
        EXPECT_LE(worst, 0.05) << w << " x " << h << ": mean difference "
                               << sum / double(want.size());
    }
}

// A line drawing on the slide's own grid: lines one pixel wide along the
// line and one line tall across it, slants, a circle and a frame.
bool Drawing(int x, int y) {
    const int cx = x - 420, cy = (y - 110) * 12 / 5;
    const int rr = cx * cx + cy * cy;
    return y == 0 || y == 199 || x == 0 || x == 639 || (y == 50 && x > 40 && x < 600) ||
           (x == 100 && y > 20 && y < 180) || (x / 3 == y && x < 400) ||
           (std::abs(rr - 150 * 150) < 300) || (y >= 150 && y < 160 && x % 7 == 0);
}

TEST(SlideImage, ALineDrawingWithThresholdComesBackPixelForPixel) {
    // The drawing shown at 4:3 in pictures of three sizes, black lines on
    // white paper: each slide pixel becomes the block of picture pixels
    // whose middles lie in it. The 16:9 picture fills slide lines 25-174,
    // between its black bars.
    const struct {
        int w, h, top, lines;
    } sizes[] = {{640, 480, 0, 200}, {1280, 960, 0, 200}, {1280, 720, 25, 150}};
    for (const auto& z : sizes) {
        const Picture paper = Make(z.w, z.h, [&](int x, int y) {
            return Drawing(x * 640 / z.w, (2 * y + 1) * z.lines / (2 * z.h)) ? 0u : kWhite;
        });
        for (bool invert : {false, true}) {
            SlideMaking how;
            how.threshold = 0.5;
            how.invert = invert;
            const SlideBytes slide = MakeSlide(paper, how);
            for (int y = 0; y < kSlideHeight; ++y)
                for (int x = 0; x < kSlideWidth; ++x) {
                    const bool inside = y >= z.top && y < z.top + z.lines;
                    ASSERT_EQ(Lit(slide, x, y), inside && Drawing(x, y - z.top) == invert)
                        << z.w << " x " << z.h << " " << x << "," << y;
                }
            if (z.w == 640 && !invert) {
                EXPECT_EQ(SlidePicture(slide, kWhite, false).pixels, paper.pixels);
            }
        }
    }
}

TEST(SlideImage, TwoColourPicturesAreCutWhereOthersAreDithered) {
    // Yellow on blue: two colours, the lighter lit; the same with a third
    // colour is dithered; --dither dithers the two as well.
    const Picture two = Make(640, 480, [](int x, int) { return x < 320 ? 0x0000AAu : 0xFFFF55u; });
    const SlideBytes cut = MakeSlide(two, {});
    EXPECT_EQ(LitExtent(cut), (Extent{0, 199, 320, 639}));
    EXPECT_EQ(std::count_if(cut.begin(), cut.end(), [](uint8_t b) { return b == 0xFF; }), 40 * 200);
    SlideMaking dither;
    dither.dither = true;
    const SlideBytes dithered = MakeSlide(two, dither);
    int lit = 0;
    for (int y = 0; y < kSlideHeight; ++y)
        for (int x = 0; x < kSlideWidth; ++x) lit += Lit(dithered, x, y);
    const double share = lit / double(kSlideWidth * kSlideHeight);
    EXPECT_NEAR(share, (PixelLight(0x0000AA) + PixelLight(0xFFFF55)) / 2, 0.01);
    EXPECT_TRUE(TwoColours(two));
    EXPECT_FALSE(TwoColours(Make(3, 1, [](int x, int) { return uint32_t(x); })));
    EXPECT_FALSE(TwoColours(Make(3, 1, [](int, int) { return kWhite; })));
}

TEST(SlideImage, DitheringKeepsTheLightOfAGreyRamp) {
    // Each band of 64 columns is lit in the share of its light.
    const Picture ramp = Make(
        640, 200, [](int x, int) { return uint32_t(std::lround(x * 255.0 / 639)) * 0x010101u; });
    const SlideBytes slide = MakeSlide(ramp, {});
    EXPECT_EQ(MakeSlide(ramp, {}), slide);
    for (int band = 0; band < 10; ++band) {
        int lit = 0;
        double light = 0;
        for (int x = band * 64; x < band * 64 + 64; ++x) {
            light += LinearFromSrgb(uint8_t(std::lround(x * 255.0 / 639))) * 200;
            for (int y = 0; y < 200; ++y) lit += Lit(slide, x, y);
        }
        EXPECT_NEAR(lit / (64.0 * 200), light / (64.0 * 200), 0.01) << "band " << band;
    }
}

TEST(SlideImage, SlidePicturesAndThumbnails) {
    // One lit pixel at (5, 1): frame lines 2-4 at 4:3 (their middles 2.5,
    // 3.5 and 4.5 lie in slide line 1's 2.4 to 4.8), line 1 natively.
    std::vector<uint8_t> bits(size_t(kSlideWidth) * kSlideHeight, 0);
    bits[1 * 640 + 5] = 1;
    const SlideBytes slide = PackSlide(bits);
    const Picture seen = SlidePicture(slide, 0x55FF55, false);
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(seen.pixels[size_t(y) * 640 + 5], y >= 2 && y <= 4 ? 0x55FF55u : 0u) << y;
    EXPECT_EQ(std::count(seen.pixels.begin(), seen.pixels.end(), 0u), 640 * 480 - 3);
    const Picture native = SlidePicture(slide, 0x55FF55, true);
    ASSERT_EQ(native.height, 200);
    EXPECT_EQ(native.pixels[640 + 5], 0x55FF55u);
    // A thumbnail of a half-lit slide (every other column) is half the light.
    for (size_t i = 0; i < bits.size(); ++i) bits[i] = i % 2;
    const Picture thumb = SlideThumbnail(PackSlide(bits), kWhite, 160, 120);
    ASSERT_EQ(thumb.pixels.size(), size_t(160 * 120));
    EXPECT_EQ(thumb.pixels[0], 0xBCBCBCu);  // 188: half the light in sRGB
    EXPECT_EQ(std::count(thumb.pixels.begin(), thumb.pixels.end(), 0xBCBCBCu), 160 * 120);
}

// ---- JPEG -------------------------------------------------------------------

// Quadrants of a 40 x 20 picture: red, green / blue, white.
uint32_t Quadrant(int x, int y, int w, int h) {
    static const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    return colours[(y >= h / 2) * 2 + (x >= w / 2)];
}

bool Near(uint32_t a, uint32_t b) {
    for (int s : {16, 8, 0})
        if (std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)) > 40) return false;
    return true;
}

TEST(SlideImage, JpegPicturesAreReadTurnedAsTheirOrientationTagSays) {
    const Picture source = Make(40, 20, [](int x, int y) { return Quadrant(x, y, 40, 20); });
    // The corner pixel of each quadrant shown top left, top right, bottom
    // left, bottom right after the turn, for each orientation 1-8.
    const struct {
        int orientation;
        bool little;
        uint32_t tl, tr, bl, br;
    } cases[] = {
        {0, false, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF},
        {1, true, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF},
        {2, false, 0x00FF00, 0xFF0000, 0xFFFFFF, 0x0000FF},
        {3, true, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000},
        {4, false, 0x0000FF, 0xFFFFFF, 0xFF0000, 0x00FF00},
        {5, true, 0xFF0000, 0x0000FF, 0x00FF00, 0xFFFFFF},
        {6, false, 0x0000FF, 0xFF0000, 0xFFFFFF, 0x00FF00},
        {7, true, 0xFFFFFF, 0x00FF00, 0x0000FF, 0xFF0000},
        {8, false, 0x00FF00, 0xFFFFFF, 0xFF0000, 0x0000FF},
    };
    for (const auto& c : cases) {
        Picture p;
        std::string why;
        ASSERT_TRUE(DecodeJpeg(Bytes(Jpeg(source, false, c.orientation, c.little)), p, why)) << why;
        const bool turned = c.orientation >= 5;
        ASSERT_EQ(p.width, turned ? 20 : 40) << c.orientation;
        ASSERT_EQ(p.height, turned ? 40 : 20) << c.orientation;
        auto at = [&](int x, int y) { return p.pixels[size_t(y) * size_t(p.width) + size_t(x)]; };
        const int w = p.width - 3, h = p.height - 3;
        EXPECT_TRUE(Near(at(2, 2), c.tl) && Near(at(w, 2), c.tr) && Near(at(2, h), c.bl) &&
                    Near(at(w, h), c.br))
            << "orientation " << c.orientation << std::hex << ": " << at(2, 2) << " " << at(w, 2)
            << " " << at(2, h) << " " << at(w, h);
    }
}

TEST(SlideImage, GreyJpegsAndFilesThatAreNoPicture) {
    const Picture ramp = Make(64, 8, [](int x, int) { return uint32_t(x * 4) * 0x010101u; });
    Picture p;
    std::string why;
    ASSERT_TRUE(DecodeJpeg(Bytes(Jpeg(ramp, true)), p, why)) << why;
    ASSERT_EQ(p.pixels.size(), ramp.pixels.size());
    for (size_t i = 0; i < p.pixels.size(); ++i)
        ASSERT_TRUE(Near(p.pixels[i], ramp.pixels[i])) << i;

    test_support::TempFolder folder("slide_image");
    const std::string whole = Jpeg(ramp, false);
    const struct {
        const char* name;
        std::string bytes;
        bool ok;
    } files[] = {
        {"ramp.jpg", whole, true},
        {"named.png", whole, true},                             // told by its bytes, not its name
        {"cut.jpg", whole.substr(0, whole.size() - 10), true},  // damaged: what is there is read
        {"head.jpg", whole.substr(0, 20), false},
        {"junk.jpg", std::string("\xFF\xD8\xFF") + std::string(500, 'x'), false},
        {"text.png", "this is no picture", false},
        {"empty.png", "", false},
        {"huge.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\1\0\0\0\1\0\0", 24), false},
    };
    for (const auto& f : files) {
        folder.write(f.name, f.bytes);
        Picture q;
        EXPECT_EQ(ReadPicture(folder.file(f.name), q, why), f.ok) << f.name << ": " << why;
        if (!f.ok) {
            EXPECT_FALSE(why.empty()) << f.name;
        }
    }
    EXPECT_FALSE(ReadPicture(folder.file("missing.png"), p, why));
    EXPECT_EQ(why, "cannot be opened");
    EXPECT_FALSE(ReadPicture(folder.file("huge.png"), p, why));
    EXPECT_NE(why.find("too large (65536 x 65536"), std::string::npos) << why;
}

}  // namespace
