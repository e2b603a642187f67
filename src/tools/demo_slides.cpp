// The pictures of the demonstration show.
#include <cmath>
#include <numbers>
#include <string_view>

#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "platform/video/font.h"
#include "tools/demo_show.h"

namespace lanterna::tools {

namespace {

using platform::Graphics;

// Text centred on an 80-column text row.
void CentreText(Graphics& g, int row, std::string_view text) {
    // Columns count from 1. A text of 42 characters starts at 1 + 38 / 2 = 20; with an odd
    // remainder the spare blank falls on the right. Beyond 81 characters the sum drops below 1,
    // which the next line corrects.
    int column = 1 + (80 - int(text.size())) / 2;
    g.text(row, column < 1 ? 1 : column, text);
}

// Text drawn large: every pixel of the 8 x 8 glyph as an sx x sy block,
// the top-left corner at (x, y).
void BigText(Graphics& g, const platform::Font& font, int x, int y, std::string_view text, int sx,
             int sy) {
    // Each glyph row is one byte with its leftmost pixel in the highest bit, so 0x80 >> b tests
    // pixel b from the left. The cast keeps characters above 127 from becoming negative.
    for (size_t i = 0; i < text.size(); ++i)
        for (int r = 0; r < 8; ++r)
            for (int b = 0; b < 8; ++b)
                if (font.row(uint8_t(text[i]), r) & (0x80 >> b)) {
                    int px = x + (int(i) * 8 + b) * sx, py = y + r * sy;
                    // Both corners belong to the box, hence the - 1: at sx = 5 a block covers px
                    // to px + 4 and the next starts at px + 5, touching without overlap.
                    g.box(px, py, px + sx - 1, py + sy - 1, 1, true);
                }
}

void BigTextCentred(Graphics& g, const platform::Font& font, int y, std::string_view text, int sx,
                    int sy) {
    // "LANTERNA" at sx = 5 is 8 * 8 * 5 = 320 pixels wide and starts at x = 160. Sixteen
    // characters fill the width at that size; nothing here limits a longer text.
    BigText(g, font, (640 - int(text.size()) * 8 * sx) / 2, y, text, sx, sy);
}

// The frame of a slide with its heading in a bar at the top.
void Frame(Graphics& g, std::string_view heading) {
    // The heading's text row 2 covers pixel rows 8-15, above the double line at 19 and 21. Text
    // row 3 would cross those lines, so slide contents start at text row 4.
    g.box(0, 0, 639, 199);
    g.box(3, 2, 636, 197);
    CentreText(g, 2, heading);
    g.line(3, 19, 636, 19);
    g.line(3, 21, 636, 21);
}

// A square bullet before a line of text.
void Bullet(Graphics& g, int row, std::string_view text) {
    // Text row n begins at pixel row (n - 1) * 8. Row 4 gives y = 27 and a square from 25 to 29,
    // which is level with the glyphs at 24-31 and ends before the text at x = 56.
    int y = (row - 1) * 8 + 3;
    g.box(42, y - 2, 49, y + 2, 1, true);
    g.text(row, 8, text);
}

// An arrow from (x1, y) to (x2, y) pointing right.
void Arrow(Graphics& g, int x1, int x2, int y) {
    // x2 must be the larger value, as the head is drawn back from it. On a 4:3 screen these pixels
    // are 2.4 times as tall as wide, so 3 rows match about 7 columns and the head looks close to
    // 45 degrees.
    g.line(x1, y, x2, y);
    g.line(x2 - 8, y - 3, x2, y);
    g.line(x2 - 8, y + 3, x2, y);
}

void TitleSlide(Graphics& g, const platform::Font& font) {
    g.box(0, 0, 639, 199);
    g.box(4, 2, 635, 197);
    g.box(8, 4, 631, 195);
    BigTextCentred(g, font, 24, "LANTERNA", 5, 4);
    BigTextCentred(g, font, 64, "MAGICA", 5, 4);
    // Two lenses, a beam of light between them and the title.
    for (int x : {70, 570}) {
        g.circle(x, 56, 40);
        g.circle(x, 56, 28);
        // The fill spreads from the centre until it meets colour 1, so the inner circle must be
        // drawn first; the ring between the two circles stays dark.
        g.paint(x, 56, 1, 1);
    }
    // The beams start at the lenses' edge columns, 70 + 40 = 110 and 570 - 40 = 530, and widen
    // towards the title. The right pair mirrors the left about x = 320.
    g.line(110, 40, 150, 30);
    g.line(110, 72, 150, 82);
    g.line(530, 40, 490, 30);
    g.line(530, 72, 490, 82);
    CentreText(g, 15, "a presentation kit for the 640 x 200 screen");
    CentreText(g, 17, "slides  -  title and index pages  -  an intermission  -  music");
    g.line(120, 150, 520, 150);
    CentreText(g, 21, "demonstration show");
    CentreText(g, 23, "made by the LANTERNA MAGICA project");
}

void WhatSlide(Graphics& g) {
    Frame(g, "What LANTERNA MAGICA does");
    Bullet(g, 4, "Shows slides: pictures of the 640 x 200 screen, one file each,");
    // Continues the bullet above, so it uses the same text column 8 without a square of its own.
    g.text(5, 8, "one after another by key or by timer, optionally dissolved in.");
    Bullet(g, 8, "Gives every slide one of sixteen colours.");
    Bullet(g, 11, "Opens the show with a title page and keeps index pages of text.");
    Bullet(g, 14, "Plays an intermission: moving screen objects and music.");
    Bullet(g, 17, "TRILLO, its music player, sounds three voices on one speaker.");
    Bullet(g, 20, "Its own editors make index pages, music and screen objects.");
    // Text row 24 covers pixel rows 184-191, so this box encloses it and still stays inside the
    // frame's inner line at 197.
    g.box(40, 181, 600, 194);
    CentreText(g, 24, "everything it keeps lives in the files of one folder");
}

void MakingSlide(Graphics& g) {
    Frame(g, "Making a show");
    const char* labels[4][2] = {{"your pictures", "PNG or JPEG"},
                                {"lanterna-snap", "import"},
                                {"slide files", "SHOW.000 ..."},
                                {"LANTERNA", "set up, run"}};
    for (int i = 0; i < 4; ++i) {
        // Boxes start at 24, 176, 328 and 480, all multiples of 8, so that their edges agree with
        // text columns. The last one ends at 608, inside the frame.
        int x1 = 24 + i * 152, x2 = x1 + 128;
        g.box(x1, 40, x2, 80);
        g.box(x1 + 3, 42, x2 - 3, 78);
        // A box is 128 pixels or 16 columns wide. "your pictures" has 13 characters, so in the
        // first box it starts at 3 + 1 + 3 / 2 = 5. Labels must stay shorter than 16 to clear the
        // inner border.
        int column = x1 / 8 + 1 + (16 - int(std::string_view(labels[i][0]).size())) / 2;
        g.text(7, column, labels[i][0]);
        column = x1 / 8 + 1 + (16 - int(std::string_view(labels[i][1]).size())) / 2;
        g.text(9, column, labels[i][1]);
        // The 24-pixel gap holds a 16-pixel arrow with 4 free on each side; the last box has no
        // successor to point at.
        if (i < 3) Arrow(g, x2 + 4, x2 + 20, 60);
    }
    g.text(12, 5, "1. Draw or photograph pictures: PNG or JPEG, of any size.");
    g.text(14, 5, "2. lanterna-snap import A.PNG B.JPG --tray SHOW  (SHOW.000, SHOW.001):");
    g.text(15, 5, "   each picture fitted to the 4:3 screen and dithered to two colours.");
    g.text(17, 5, "3. In LANTERNA's setup menu: U chooses SHOW, R reorganises it, I tags");
    g.text(18, 5, "   three screen objects and six tunes for the intermission.");
    g.text(20, 5, "4. Title page, colours and index pages as you like; then run the show.");
    g.text(22, 5, "lanterna-snap export SHOW.000 PICTURE.PNG turns a slide back into a PNG.");
}

void ChartSlide(Graphics& g) {
    Frame(g, "What a show keeps in its files");
    struct Bar {
        const char* label;
        int bytes;
    };
    const Bar bars[] = {{"a slide", 16384},
                        {"an index page", 1794},
                        {"the tray record", 248},
                        {"a colour line", 5}};
    const int left = 144, right = 560;
    g.line(left, 32, left, 152);
    g.line(left, 152, right, 152);
    // Five ticks, 104 pixels apart, divide the scale into steps of 4096 bytes.
    for (int t = 0; t <= 4; ++t) {
        int x = left + (right - left) * t / 4;
        g.line(x, 152, x, 156);
    }
    g.text(21, 18, "0");
    g.text(21, 68, "16384");
    for (int i = 0; i < 4; ++i) {
        int y = 40 + i * 28;
        // The full 416 pixels stand for 16384 bytes. The index page gets 416 * 1794 / 16384 = 45
        // and the tray record 6; the colour line's 5 bytes round down to 0, so the minimum of 1
        // keeps its bar visible.
        int len = std::max(1, (right - left) * bars[i].bytes / 16384);
        g.box(left + 1, y, left + len, y + 14, 1, true);
        // Gives the text row that holds the bar's top edge: y = 68 leads to row 9, which is pixel
        // rows 64-71.
        g.text(y / 8 + 1, 2, bars[i].label);
        std::string number = std::to_string(bars[i].bytes);
        g.text(y / 8 + 1, (left + len) / 8 + 3, number);
    }
    CentreText(g, 23, "bytes of each kind of record; a slide is the whole screen memory");
}

void CirclesSlide(Graphics& g) {
    Frame(g, "Circles, arcs and fills");
    // Rings.
    for (int r = 10; r <= 50; r += 10) g.circle(110, 100, r);
    g.text(21, 7, "rings");
    // A pie of the slide's memory: two halves of 8000 bytes, 384 unused.
    const int cx = 320, cy = 100, r = 60;
    const double aspect = g.default_aspect();
    g.circle(cx, cy, r);
    // 384 of 16384 bytes is an angle of about 8.4 degrees.
    const double unused = 2 * std::numbers::pi * 384 / 16384;
    // The spokes stand at 0, about 8.4 and about 184.2 degrees. That leaves two equal slices of
    // about 175.8 degrees, each for 8000 bytes.
    for (double a : {0.0, unused, unused + (2 * std::numbers::pi - unused) / 2}) {
        int x = cx + int(std::lround(r * std::cos(a)));
        // The sign turns the angle upwards, since pixel rows count downwards. The aspect flattens
        // the height as it does for the circle, so that the spokes end on the ring.
        int y = cy - int(std::lround(r * aspect * std::sin(a)));
        g.line(cx, cy, x, y);
    }
    // This point lies left of and below the centre, inside the lower large slice. Ring and spokes
    // must be complete by now, or the fill would run out into the rest of the slide.
    g.paint(cx - 20, cy + 6, 1, 1);
    g.text(21, 33, "slide memory");
    g.text(12, 49, "unused");
    // Ellipses of three shapes.
    g.circle(530, 100, 60, 1, {}, {}, 0.2);
    g.circle(530, 100, 40, 1, {}, {}, 0.6);
    g.circle(530, 100, 20, 1, {}, {}, 1.2);
    g.text(21, 61, "ellipses");
    CentreText(g, 24, "every picture of this show is drawn by the kit's own graphics");
}

void EndSlide(Graphics& g, const platform::Font& font) {
    g.box(0, 0, 639, 199);
    g.box(4, 2, 635, 197);
    // At 6 x 5 the text is 7 * 48 = 336 pixels wide and covers rows 28-67, clear of the line at
    // 84.
    BigTextCentred(g, font, 28, "THE END", 6, 5);
    g.line(80, 84, 560, 84);
    CentreText(g, 13, "Make a show of your own pictures (PNG or JPEG):");
    CentreText(g, 15, "lanterna-snap import PICTURE... --tray MYSHOW");
    CentreText(g, 17, "then in LANTERNA choose MYSHOW, reorganise it, tag three");
    CentreText(g, 18, "screen objects and six tunes for its intermission, and run it.");
    CentreText(g, 22, "Thank you for watching.");
}

}  // namespace

// The order is binding: an entry's position is its file number and selects its picture in
// DrawDemoSlides. The table is built on the first call and lives to the end of the program, so
// references to it stay valid.
const std::vector<DemoSlide>& DemoSlides() {
    static const std::vector<DemoSlide> slides = {
        {"Title: LANTERNA MAGICA", 15},  {"What LANTERNA MAGICA does", 14},
        {"Making a show", 11},           {"Chart: what a show keeps in its files", 10},
        {"Circles, arcs and fills", 13}, {"The end", 15},
    };
    return slides;
}

bool DrawDemoSlides(std::vector<SlideBytes>& slides, std::string& error) {
    const platform::Font& font = platform::Font::system();
    if (!font.loaded()) {
        error = "cannot load the 8 x 8 font: " + platform::Font::system_error();
        return false;
    }
    platform::Machine& m = platform::pc();
    // Graphics gets the same font as BigText, so small and large letters have the same shapes.
    Graphics g(m, font);
    slides.clear();
    for (size_t i = 0; i < DemoSlides().size(); ++i) {
        // Each picture starts with the mode set anew; no other step here separates it from the one
        // before.
        g.screen(platform::VideoMode::cga640);
        switch (i) {
        case 0: TitleSlide(g, font); break;
        case 1: WhatSlide(g); break;
        case 2: MakingSlide(g); break;
        case 3: ChartSlide(g); break;
        case 4: CirclesSlide(g); break;
        // Takes slide 6 and any entry added without its own case, which would show the end picture
        // again.
        default: EndSlide(g, font); break;
        }
        // The screen memory must be taken before the next turn of the loop starts another picture.
        slides.push_back(m.cga_memory());
    }
    return true;
}

}  // namespace lanterna::tools
