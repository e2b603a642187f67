// Show files that are missing, short or odd: the show goes on.
#include <string>

#include "show_fixture.h"

namespace showtest {
namespace {

class BadInputTest : public ShowRun {};

TEST_F(BadInputTest, AMissingSlideKeepsThePictureAndAShortOneReplacesWhatItHolds) {
    // Both ways of bringing a slide to the screen have to cope with the bad files. The show state
    // and the files are made anew so that the second pass does not start from what the first left.
    for (int dissolve : {FALSE, TRUE}) {
        lanterna::show_state() = lanterna::ShowState{};
        MakeShow(5);
        std::filesystem::remove(SlideFile(2));
        test_support::write_file(SlideFile(3), std::string(1000, '\xAA'));
        Manual(dissolve);
        // A step's check runs before its key is typed, so the "3" that # puts on row 25 is seen by
        // the check of the q step.
        Run({
            {Ch('x')},
            {Ch('n'), [&](Machine& m) { EXPECT_TRUE(Picture(m, 1)) << dissolve; }},
            // Slide 2: slide 1's picture in slide 2's colour.
            {Ch('n'),
             [&](Machine& m) {
                 // The colour goes by the slide's number and changes even though there is no
                 // picture to read.
                 EXPECT_TRUE(Picture(m, 1)) << dissolve;
                 EXPECT_EQ(m.colour_select(), ColourOf(2)) << dissolve;
             }},
            // Slide 3: its 1000 bytes over slide 1's picture.
            {Ch('#'),
             [&](Machine& m) {
                 // Slide 2 left the memory alone, so what follows the first 1000 bytes is still
                 // slide 1's picture from byte 1000 on.
                 const std::string want = std::string(1000, '\xAA') + SlidePicture(1).substr(1000);
                 EXPECT_EQ(std::memcmp(m.cga_memory().data(), want.data(), want.size()), 0)
                     << dissolve;
                 EXPECT_EQ(m.colour_select(), ColourOf(3)) << dissolve;
             }},
            {Ch('q'), [&](Machine& m) { EXPECT_EQ(ScreenText(m, 25, 1, 1), "3") << dissolve; }},
        });
    }
}

TEST_F(BadInputTest, SlidesWithoutAColourTakeSevenAndNoFileIsWritten) {
    // Each line gives the next slide's colour. A blank line is skipped without using up a slide
    // and text counts as 0, so "4", blank, "5", "abc" gives 4, 5, 0 and then 7 for the two slides
    // left over. On a Hercules card the file has no effect.
    struct Case {
        const char* what;
        const char* file;  // nullptr: no colour file
        int hercules;
        int colours[5];
    } cases[] = {
        {"three lines", " 14 \r\n 10 \r\n 12 \r\n", FALSE, {14, 10, 12, 7, 7}},
        {"blank lines and text", "4\r\n\r\n  5  \r\nabc\r\n", FALSE, {4, 5, 0, 7, 7}},
        {"no file", nullptr, FALSE, {7, 7, 7, 7, 7}},
        {"a Hercules card", " 14 \r\n 10 \r\n 12 \r\n 11 \r\n 13 \r\n", TRUE, {7, 7, 7, 7, 7}},
    };
    for (const Case& c : cases) {
        // Clears the previous case's file, so that the case without one really has none.
        std::filesystem::remove("SHOW.CLR");
        if (c.file) test_support::write_file("SHOW.CLR", c.file);
        lanterna::startup().HerculesMode = c.hercules;
        Manual();
        std::deque<Step> steps = {{Ch('x')}};
        for (int k = 1; k <= 5; ++k)
            steps.push_back({k < 5 ? Ch('n') : Ch('q'), [&c, k](Machine& m) {
                                 EXPECT_EQ(ShownSlide(m), k) << c.what;
                                 EXPECT_EQ(m.colour_select(), c.colours[k - 1])
                                     << c.what << " slide " << k;
                             }});
        Run(steps);
        // The file must come back byte for byte, and must still be absent where there was none.
        EXPECT_EQ(test_support::read_file("SHOW.CLR"),
                  c.file ? std::optional<std::string>(c.file) : std::nullopt)
            << c.what;
    }
}

}  // namespace
}  // namespace showtest
