/*
 * Checks the saving of a picture: finding the rectangle it fills, sizing its image block, and
 * writing block and drawing text to an object file. FindPicture is compared with a plain search of
 * every pixel, and SaveObject is followed through the disk by reading back the file it wrote. The
 * screen is part of the contract too: several tests draw the same picture twice and require the
 * scanned or saved one to be unchanged. The saving tests need a ScratchDir in place before the
 * save helper runs.
 */
#include "drawing/save_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "drawing/draw_object.h"
#include "drawing/object_file.h"
#include "drawing/object_lines.h"
#include "drawing_test_support.h"
#include "platform/disk/dos.h"
#include "platform/dos_test_support.h"

using namespace lanterna::drawing;
using drawtest::same_picture;
using drawtest::Screen;
using platform::Graphics;

namespace {

// The smallest rectangle around the non-zero pixels from row 17 down,
// found by looking at every pixel.
std::optional<PictureRect> bounds(const Graphics& g) {
    // Stays empty for a blank picture, which keeps that apart from a picture of one pixel.
    std::optional<PictureRect> r;
    for (int y = kFirstPictureRow; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x) {
            if (g.point(x, y) == 0) continue;
            // The first pixel found gives a rectangle of one pixel, which the lines below then
            // widen.
            if (!r) r = PictureRect{x, y, x, y};
            r->left = std::min(r->left, x);
            r->right = std::max(r->right, x);
            r->top = std::min(r->top, y);
            r->bottom = std::max(r->bottom, y);
        }
    return r;
}

std::vector<std::string> file_lines(const std::string& file) {
    std::vector<std::string> out;
    // The declaration in the condition runs again on each turn, so every turn fetches a new line,
    // until there is none. Each is copied into a string of its own.
    for (ObjectLines lines(file); auto l = lines.next();) out.emplace_back(*l);
    return out;
}

TEST(SaveObject, WordsOfTheImageBlock) {
    for (int w = 1; w <= 40; ++w)
        for (int h = 1; h <= 12; ++h) {
            const int row = (w + 3) / 4;
            // Four bytes of width and height, then h rows of whole bytes at 4 pixels a byte,
            // rounded up to words and never fewer than 4. For 21 x 11 that is 4 + 11 * 6 = 70
            // bytes or 35 words; for 1 x 1 the sum gives 3, raised to 4.
            const size_t want = size_t(std::max(4, (4 + h * row + 1) / 2));
            EXPECT_EQ(ObjectWords(w, h), want) << w << " x " << h;
        }
    EXPECT_EQ(ObjectWords(320, 183), 7322u);
    // The expected buffer size for each mode; mode 3 has none and gives 0.
    const std::pair<int, size_t> buffers[] = {{1, 94},   {2, 94},   {7, 368},  {8, 368},  {9, 668},
                                              {10, 335}, {11, 234}, {12, 928}, {13, 162}, {3, 0}};
    for (auto [mode, words] : buffers) EXPECT_EQ(ScanBufferWords(mode), words) << mode;
}

TEST(SaveObject, ScansFindThePictureExactly) {
    struct Case {
        const char* name;
        std::function<void(Graphics&)> draw;
    };
    // Pictures at the corners and edges of the area, where a scan could miss by one, and one with
    // pixels in the menu rows, which must not widen the rectangle.
    const Case cases[] = {
        {"filled rectangle", [](Graphics& g) { g.box(100, 50, 120, 60, 3, true); }},
        {"one pixel at the top left", [](Graphics& g) { g.pset(0, 17, 1); }},
        {"one pixel at the bottom right", [](Graphics& g) { g.pset(319, 199, 2); }},
        {"a corner", [](Graphics& g) { g.line(3, 20, 300, 20, 1), g.line(300, 20, 300, 190, 2); }},
        {"menu rows do not count",
         [](Graphics& g) { g.pset(5, 5, 3), g.pset(200, 16, 3), g.pset(40, 120, 3); }},
        {"a circle", [](Graphics& g) { DrawObject(g, "CIRCLE (160,100),40 "); }},
        {"a diagonal", [](Graphics& g) { DrawObject(g, "BM10,30 F100"); }},
        {"the whole picture area", [](Graphics& g) { g.box(0, 17, 319, 199, 1, true); }},
    };
    for (const auto& c : cases) {
        Screen s, before;
        c.draw(s.g);
        // Drawn the same way but never scanned, to compare with afterwards.
        c.draw(before.g);
        EXPECT_EQ(FindPicture(s.g, 1, 319, 199), bounds(s.g)) << c.name;
        EXPECT_TRUE(same_picture(s.g, before.g)) << c.name;  // every row and column put back
    }

    // Each pass looks only near what the passes before found, so a part of
    // the picture standing apart from the first one found is left out.
    Screen apart;
    apart.g.pset(3, 20, 1);
    apart.g.pset(300, 190, 1);
    // The top, 20, comes from the left pixel, but the left side, 300, comes from the other one, so
    // the result leaves out the pixel at (3,20).
    EXPECT_EQ(FindPicture(apart.g, 1, 319, 199), (PictureRect{300, 20, 300, 190}));

    // The two-colour screen: 640 pixels a row.
    platform::Machine m;
    Graphics wide(m);
    wide.screen(platform::VideoMode::cga640);
    wide.box(600, 30, 630, 40, 1, true);
    // The same scan with the mode and right edge of the wide screen; the box lies beyond column
    // 319, so a scan limited to the narrow width would miss it.
    EXPECT_EQ(FindPicture(wide, 2, 639, 199), (PictureRect{600, 30, 630, 40}));
}

struct Saved {
    SaveResult result;
    std::string file;
};

Saved save(Graphics& g, const std::string& name, const std::string& text) {
    // The disk belongs to a machine of its own, apart from the one that holds the screen.
    platform::Machine m;
    platform::Dos dos(m);
    Saved out;
    out.result = SaveObject(g, dos, 1, 319, 199, name, text);
    // Loads by the name SaveObject reports, since that can differ from the one given: BOX.OLD is
    // saved as BOX.DRA.
    out.file = LoadObjectFile(dos, out.result.file_name).text;
    return out;
}

TEST(SaveObject, FilledRectangleGivesItsHeader) {
    dostest::ScratchDir dir;
    Screen s, before;
    s.g.box(100, 50, 120, 60, 3, true);
    before.g.box(100, 50, 120, 60, 3, true);
    const Saved saved = save(s.g, "BOX.OLD", "BM100,50 ...");
    EXPECT_EQ(saved.result.status, SaveStatus::saved);
    EXPECT_EQ(saved.result.file_name, "BOX.DRA");
    EXPECT_EQ(saved.result.rect, (PictureRect{100, 50, 120, 60}));
    const std::vector<std::string> lines = file_lines(saved.file);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "' box");
    EXPECT_EQ(lines[1], "' CODE \"BM100,50 ...\"");
    EXPECT_EQ(lines[2], "'");
    // The last two numbers are the size plus one: 21 + 1 and 11 + 1.
    EXPECT_EQ(lines[3], "35,0,0,22,12");  // 2 + 11 rows of 6 bytes, in words
    // 42 bits wide, 11 rows of 21 pixels in 6 bytes, the last byte holding one.
    std::string words = "2A,B";
    // Colour 3 sets both bits of a pixel, so a row is five bytes FF and then C0 for the single
    // pixel left over. Words hold their low byte first, which turns the last pair into C0FF.
    for (int row = 0; row < 11; ++row) words += ",FFFF,FFFF,C0FF";
    EXPECT_EQ(lines[4], words);
    EXPECT_EQ(lines[5], " ");
    EXPECT_TRUE(same_picture(s.g, before.g));  // the outline is gone again
}

TEST(SaveObject, RoundTripGivesTheTextAndTheImage) {
    dostest::ScratchDir dir;
    // Longer than 70 characters, so it is spread over several CODE lines, and it ends in blanks,
    // which the file does not keep.
    const std::string text =
        "BM60,40 C1 R60 D30 L60 U30 BM+5,5 P2,1 CIRCLE (200,120),25,3 CIRCLE (90,150),20,,0,3.1 "
        "C3 BM10,180 E15 F15   ";
    Screen s;
    // The text must draw without faults, or the comparison below would be made with an incomplete
    // picture.
    ASSERT_TRUE(DrawObject(s.g, text).clean());
    const Saved saved = save(s.g, "ROBOT", text);
    ASSERT_EQ(saved.result.status, SaveStatus::saved);
    EXPECT_EQ(ReadObjectText(saved.file), text.substr(0, text.find_last_not_of(' ') + 1));

    const ObjectImageRead image = ReadObjectImage(saved.file);
    ASSERT_TRUE(image.ok()) << int(image.error);
    EXPECT_EQ(image.image.tag, "' robot");
    const PictureRect r = saved.result.rect;
    EXPECT_EQ(image.image.header, (ObjectHeader{int(ObjectWords(r.width(), r.height())), 0, 0,
                                                r.width() + 1, r.height() + 1}));
    // Put back on a clean screen, the image is the picture.
    Screen back;
    // The words carry no position, so the corner has to come from the saved rectangle. The pset
    // action writes the pixels as they are stored.
    ASSERT_EQ(back.g.put(r.left, r.top, image.image.words, platform::PutAction::pset),
              platform::GfxError::ok);
    EXPECT_TRUE(same_picture(back.g, s.g));
}

TEST(SaveObject, BlankPictureKeepsTheText) {
    dostest::ScratchDir dir;
    Screen s;
    s.g.pset(10, 10, 3);  // in the menu rows only
    Screen before;
    before.g.pset(10, 10, 3);
    const Saved saved = save(s.g, "EMPTY", "BU10");
    EXPECT_EQ(saved.result.status, SaveStatus::saved_blank);
    EXPECT_EQ(ReadObjectText(saved.file), "BU10");
    const std::vector<std::string> lines = file_lines(saved.file);
    ASSERT_EQ(lines.size(), 6u);
    // A blank picture is stored as a single empty pixel: the minimum of 4 words, and 1 + 1 for
    // each side. The block 2,1,0,0 is 2 bits wide and one row high, so the file can still be read
    // as an image.
    EXPECT_EQ(lines[3], "4,0,0,2,2");
    EXPECT_EQ(lines[4], "2,1,0,0");
    EXPECT_TRUE(ReadObjectImage(saved.file).ok());
    EXPECT_TRUE(same_picture(s.g, before.g));
}

TEST(SaveObject, ScreenOrDiskThatWillNotDo) {
    dostest::ScratchDir dir;
    platform::Machine m;
    platform::Dos dos(m);
    Graphics text_mode(m);  // the machine starts in text mode
    EXPECT_EQ(SaveObject(text_mode, dos, 1, 319, 199, "A", "U1").status, SaveStatus::bad_screen);
    Screen s;
    s.g.pset(50, 50, 1);
    // In turn: a mode that does not match the screen, a right edge and a bottom edge one beyond
    // it, a bottom edge above the first picture row, and another mode that does not match.
    const struct {
        int mode, x, y;
    } bad[] = {{2, 639, 199}, {1, 320, 199}, {1, 319, 200}, {1, 319, 16}, {9, 319, 199}};
    for (auto b : bad)
        EXPECT_EQ(SaveObject(s.g, dos, b.mode, b.x, b.y, "A", "U1").status, SaveStatus::bad_screen);
    // The test never makes a SUB directory. The screen is acceptable here, so the refusal comes
    // from the disk and has to carry a DOS code.
    const SaveResult refused = SaveObject(s.g, dos, 1, 319, 199, "SUB/X", "U1");
    EXPECT_EQ(refused.status, SaveStatus::disk_error);
    EXPECT_NE(refused.dos, 0);
}

}  // namespace
