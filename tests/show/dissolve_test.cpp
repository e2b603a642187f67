// How a slide reaches the screen: with the dissolve, piece by piece in the
// order of display memory, a frame a piece; without it, black while the
// picture is read, then the whole picture in one frame.
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "show_fixture.h"

namespace showtest {
namespace {

class DissolveTest : public ShowRun {
protected:
    // Two slides of which every scan line differs.
    static void TwoPlainSlides() {
        test_support::write_file("SHOW.000", kOld);
        test_support::write_file("SHOW.001", kNew);
    }
    inline static const std::string kOld = std::string(16384, '\x55'),
                                    kNew = std::string(16384, '\xAA');

    // The frames presented from the last one with hash `a` to the first one
    // with hash `b`, neither counted.
    static std::vector<platform::PresentedFrame> Between(const platform::FrameLog& log, uint64_t a,
                                                         uint64_t b) {
        std::vector<platform::PresentedFrame> between;
        bool started = false;
        for (const auto& f : log.frames()) {
            if (f.hash == a) {
                started = true;
                between.clear();
            } else if (f.hash == b && started) {
                return between;
            } else if (started) {
                between.push_back(f);
            }
        }
        ADD_FAILURE() << "no change from the one picture to the other";
        return {};
    }
};

TEST_F(DissolveTest, HalfWayTheNewEvenLinesStandOverTheOldOddLines) {
    TwoPlainSlides();
    Manual(TRUE);
    std::string dump;
    double started = 0, halfWay = 0;
    int colour = -1;
    on_present_ = [&](Machine& m) {
        const auto& mem = m.cga_memory();
        if (!dump.empty() || started == 0 || mem[0] != 0xAA || mem[7999] != 0xAA) return;
        halfWay = m.now();
        colour = m.colour_select();
        // One character a scan line, eight a text row: N the new slide's
        // line, O the old one's.
        for (int row = 0; row < 25; ++row) {
            for (int y = row * 8; y < row * 8 + 8; ++y) {
                const size_t at = size_t(y % 2) * 8192 + size_t(y / 2) * 80;
                const bool allNew =
                    std::all_of(&mem[at], &mem[at + 80], [](uint8_t b) { return b == 0xAA; });
                const bool allOld =
                    std::all_of(&mem[at], &mem[at + 80], [](uint8_t b) { return b == 0x55; });
                dump += allNew ? 'N' : allOld ? 'O' : '?';
            }
            dump += '\n';
        }
    };
    Run({{Ch('x')}, {Ch('n'), [&](Machine& m) { started = m.now(); }}, {Ch('q')}});
    std::string expected;
    for (int row = 0; row < 25; ++row) expected += "NONONONO\n";
    EXPECT_EQ(dump, expected);
    EXPECT_EQ(colour, ColourOf(1)) << "the old colour until the picture is read";
    EXPECT_NEAR(halfWay - started, 0.35, 0.05);
}

TEST_F(DissolveTest, TheHeadlessFrontEndSeesEveryPieceAsAFrame) {
    TwoPlainSlides();
    Manual(TRUE);
    auto& headless = machine_.attach<platform::Headless>();
    std::string error;
    ASSERT_TRUE(headless.run("key x\nkey n\nkey q\n", error)) << error;
    lanterna::RunShow();
    const auto between = Between(headless.frames(), PictureFrame(kOld, ColourOf(1)),
                                 PictureFrame(kNew, ColourOf(2)));
    EXPECT_GE(between.size(), 30u);
    ASSERT_FALSE(between.empty());
    EXPECT_NEAR(between.back().t - between.front().t, 0.7, 0.05);
    // At most 60 frames a second.
    const auto& frames = headless.frames().frames();
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_GE(frames[i].t - frames[i - 1].t, 1 / 60.0 - 1e-9) << i;
}

TEST_F(DissolveTest, WithoutItTheScreenIsBlackWhileThePictureIsRead) {
    Manual(FALSE);
    Run({{Ch('x')}, {Ch('n')}, {Ch('q')}});
    const auto between = Between(typist_->frames(), SlideFrame(1), SlideFrame(2));
    ASSERT_EQ(between.size(), 1u);
    // Slide 1's picture with the colour-select register at 0: black.
    EXPECT_EQ(between[0].hash, PictureFrame(SlidePicture(1), 0));
    // Black for a tenth of a second, presented as soon as the frame
    // before it allows.
    const double black = FrameTimes(SlideFrame(2))[0] - between[0].t;
    EXPECT_GE(black, 0.1 - 1 / 60.0 - 1e-6);
    EXPECT_LE(black, 0.1 + 1e-6);
}

}  // namespace
}  // namespace showtest
