// The screen object editor's edit cycle: the text drawn, saved and read
// back; the drawing error and the malformed CIRCLE with their waits; save
// disabled until the text draws cleanly; the save question; a blank
// picture saved.
#include <string>

#include "drawing/object_file.h"
#include "object_editor_fixture.h"

using namespace objecttest;
using lanterna::drawing::ReadObjectImage;
using lanterna::drawing::ReadObjectText;

namespace {

const platform::KeyEvent kCtrlEnd = Key("Ctrl+End");
const std::string kMenu = "[E]dit, [C]olor, [S]ave, [Esc] = [Q]uit";
const KeyList kQuitUnsaved = K({Ch('q'), Ch('n')});

// The file's image put at (x, y) on a blank screen.
Picture PutImage(const std::string& file, int x, int y) {
    const auto read = ReadObjectImage(file);
    EXPECT_TRUE(read.ok()) << int(read.error);
    platform::Machine ref(platform::Adapter::cga);
    platform::Graphics g(ref);
    g.screen(platform::VideoMode::cga320);
    EXPECT_EQ(g.put(x, y, read.image.words, platform::PutAction::pset), platform::GfxError::ok);
    return ref.cga_memory();
}

// The report of a failed drawing step: black, palette 1, one warning sound.
void ExpectReport(const Shot& s, const std::string& lastLine) {
    EXPECT_EQ(s.Line(1), "Your DRAW string caused an error ...");
    EXPECT_EQ(s.Line(2), "");
    EXPECT_EQ(s.Line(3), lastLine);
    EXPECT_EQ(s.colourSelect, 0x20);
    EXPECT_EQ(s.beeps, 1);
}

class ObjectDrawing : public ObjectEditorTest {};

TEST_F(ObjectDrawing, ADrawingIsSavedAndReadBackIntoTheEditor) {
    const std::string typed = "u20 r30 d20 l30 be5 p1,3 circle (60,60),10 bm-20,0 c2 e10";
    const std::string text =
        "U20 R30 D20 L30 BE5 P1,3 CIRCLE (60,60),10 BM-20,0 C2 E10";  // Caps Lock on
    Use(NewName("ROBOT") + KeepColours() + Typed(typed) + K({kEsc}) + Look("view") + K({Ch('s')}) +
        Look("saved") + K({Ch('q')}));
    const Shot& view = At("view");
    EXPECT_EQ(view.mode, platform::VideoMode::cga320);
    EXPECT_EQ(view.colourSelect, 0x09);  // Bright Blue, palette 0
    EXPECT_EQ(view.Line(1), kMenu);
    EXPECT_EQ(PixelsDiffer(view.video, Drawn(text)), 0);
    EXPECT_EQ(PixelsDiffer(At("saved").video, view.video), 0)
        << "the scans leave the screen as it was";

    const std::string file = ReadFile("ROBOT.DRA");
    EXPECT_EQ(file.substr(0, 9), "' robot\r\n");
    EXPECT_EQ(ReadObjectText(file), text);
    const Rect r = Bounds(view.video);
    ASSERT_GE(r.right, r.left);
    const auto header = ReadObjectImage(file).image.header;
    EXPECT_EQ(header.extent_x, r.right - r.left + 2);
    EXPECT_EQ(header.extent_y, r.bottom - r.top + 2);
    EXPECT_EQ(PixelsDiffer(PutImage(file, r.left, r.top), view.video, 17), 0)
        << "the image is the picture";

    // The next use picks the file: its text is in the editor and draws the same.
    Use(K({kEnter}) + KeepColours() + Look("edit") + K({kEsc}) + Look("view") + kQuitUnsaved);
    EXPECT_EQ(At("edit").Text(17, 2, int(text.size()) + 1), text + " ");
    EXPECT_EQ(PixelsDiffer(At("view").video, Drawn(text)), 0);
    EXPECT_EQ(ReadFile("ROBOT.DRA"), file);
}

TEST_F(ObjectDrawing, ADrawingErrorDisablesSaveUntilTheTextDrawsCleanly) {
    // The failed step is reported; the circle and the line after it are
    // drawn on the cleared screen, in black and palette 1.
    const std::string text = "U20 X CIRCLE (50,50),10 R20";
    Use(NewName("ROBOT") + KeepColours() + Typed(text) + K({kEsc}) + Look("error") + K({Ch('k')}) +
        Look("menu") + K({Ch('s')}) + Look("disabled") + K({Ch('s')}) + Look("again") +
        K({Ch('e'), kHome, kCtrlEnd}) + Typed("u20 r20") + K({kEsc}) + Look("clean") +
        K({Ch('s')}) + Look("saved") + K({Ch('q')}));
    ExpectReport(At("error"), "Press any key to continue");

    EXPECT_EQ(At("menu").Line(1), kMenu);
    EXPECT_EQ(PixelsDiffer(At("menu").video, Drawn(text)), 0);
    EXPECT_EQ(At("menu").colourSelect, 0x20);
    for (const char* look : {"disabled", "again"}) {
        EXPECT_EQ(At(look).Text(3, 1, 21), "ERROR - Save Disabled") << look;
        EXPECT_TRUE(At(look).files.at("ROBOT.DRA").empty()) << look;
    }
    EXPECT_EQ(At("disabled").beeps, 2);
    EXPECT_EQ(At("again").beeps, 3);

    EXPECT_EQ(At("clean").colourSelect, 0x09);
    EXPECT_EQ(PixelsDiffer(At("clean").video, Drawn("U20 R20")), 0);
    EXPECT_EQ(At("saved").Line(3), "");
    EXPECT_EQ(ReadObjectText(ReadFile("ROBOT.DRA")), "U20 R20");
}

TEST_F(ObjectDrawing, ABlankTextIsNotSaved) {
    const KeyList cases[] = {{}, Typed("    ")};
    for (const KeyList& typed : cases) {
        Restart();
        Use(NewName("ROBOT") + KeepColours() + typed + K({kEsc}) + Look("view") + K({Ch('s')}) +
            Look("disabled") + kQuitUnsaved);
        EXPECT_EQ(At("view").beeps, 0);
        EXPECT_EQ(At("view").colourSelect, 0x09);
        EXPECT_EQ(At("disabled").Text(3, 1, 21), "ERROR - Save Disabled");
        EXPECT_EQ(At("disabled").colourSelect, 0x20);
        EXPECT_EQ(At("disabled").beeps, 1);
        EXPECT_FALSE(Exists("ROBOT.DRA"));
    }
}

TEST_F(ObjectDrawing, ACircleWithoutItsParenthesisWaitsForTheSpaceBar) {
    Use(NewName("ROBOT") + KeepColours() + Typed("u10 circle (50,50 r20") + K({kEsc}) +
        Look("wait") + K({Ch('x'), kEnter, kEsc}) + Look("still") + K({kSpace}) + Look("menu") +
        K({Ch('s')}) + Look("disabled") + kQuitUnsaved);
    ExpectReport(At("wait"), "Press [spacebar] to continue");
    EXPECT_EQ(At("still").dump, At("wait").dump) << "other keys are ignored";
    // The pass ended: the screen cleared, nothing after the statement drawn.
    EXPECT_EQ(PixelsDiffer(At("menu").video, Drawn("")), 0);
    EXPECT_EQ(At("disabled").Text(3, 1, 21), "ERROR - Save Disabled");
}

TEST_F(ObjectDrawing, TheSaveQuestion) {
    Use(NewName("ROBOT") + KeepColours() + Typed("u20") + K({kEsc, Ch('q')}) + Look("question") +
        K({Ch('x')}) + Look("left") + K({Ch('q'), Ch('y')}) + Look("saved") + K({Ch('q')}));
    EXPECT_EQ(At("question").Line(1), "Do you wish to Save [Y/N]?");
    EXPECT_EQ(At("left").Line(1), "Do you wish to Save [Y/N]?")
        << "another key leaves it on the screen";
    EXPECT_TRUE(At("left").files.at("ROBOT.DRA").empty());
    EXPECT_EQ(At("saved").Line(1), kMenu);
    EXPECT_EQ(ReadObjectText(ReadFile("ROBOT.DRA")), "U20");  // and Q then quits at once
}

TEST_F(ObjectDrawing, ABlankPictureIsSavedWithANote) {
    Use(NewName("ROBOT") + KeepColours() + Typed("bm10,10") + K({kEsc, Ch('s')}) + Look("saved") +
        K({Ch('q')}));
    EXPECT_EQ(At("saved").Line(2), "Saved, but the picture is blank");
    const std::string file = ReadFile("ROBOT.DRA");
    EXPECT_EQ(ReadObjectText(file), "BM10,10");
    EXPECT_EQ(ReadObjectImage(file).image.header, (lanterna::drawing::ObjectHeader{4, 0, 0, 2, 2}));
}

TEST_F(ObjectDrawing, WhatCodeLinesGiveTheEditor) {
    // Between the first two double quotes; with one, the rest of the line;
    // with none, nothing.
    const std::string file =
        "' robot\r\n' CODE \"U10\" tail\r\n' CODE \"R10\r\n' CODE "
        "L10\r\n'\r\n4,0,0,2,2\r\n2,1,0,0\r\n \r\n";
    WriteFile("ROBOT.DRA", file);
    Use(K({kEnter}) + KeepColours() + Look("edit") + K({kEsc}) + Look("view") + kQuitUnsaved);
    EXPECT_EQ(At("edit").Text(17, 1, 8), "║U10R10 ");
    EXPECT_EQ(PixelsDiffer(At("view").video, Drawn("U10R10")), 0);
    EXPECT_EQ(ReadFile("ROBOT.DRA"), file);
}

}  // namespace
