// The screen object editor's start and end: a file picked or named anew,
// the empty file of a new name removed unless saved, the colour screen
// with its wrap-around and Esc, the choices kept for the next use, and
// the edit screen under Caps Lock.
#include <string>

#include "object_editor_fixture.h"
#include "support/golden.h"

using namespace objecttest;

namespace {

// n must be zero or more, because the cast to size_t would turn a negative count into a huge one.
// Zero gives an empty list.
KeyList Times(int n, const platform::KeyEvent& key) { return KeyList(size_t(n), key); }

// From the menu: quit, and N to the save question.
const KeyList kQuitUnsaved = K({Ch('q'), Ch('n')});

// The base SetUp resets the colour choices once per test, not once per use, so a second Use in the
// same test starts from what the first one left.
class ObjectEditorStart : public ObjectEditorTest {};

// The look "made" stands right behind the name, so it shows the folder while the editor waits for
// its first key in the colour screen, before a save is possible. The cases then end the use in
// different ways and compare what is left in the folder.
TEST_F(ObjectEditorStart, ANewNameMakesAnEmptyFileThatGoesUnlessSaved) {
    // Ends at the menu: two Enters pass the colour screen and Esc leaves the text, so the keys a
    // case adds next are menu commands.
    const KeyList drawn = KeepColours() + Typed("u5") + K({kEsc});
    struct {
        const char* name;
        bool otherFile;  // OTHER.DRA is there: the picker lists it and Esc leaves it
        Script keys;
        bool kept;
    } cases[] = {
        {"Esc in the colour screen", false, NewName("ROBOT") + Look("made") + K({kEsc}), false},
        {"the picker's Esc, then a name", true,
         K({kEsc}) + NewName("ROBOT") + Look("made") + K({kEsc}), false},
        {"quit with N to the question", false,
         NewName("ROBOT") + Look("made") + drawn + kQuitUnsaved, false},
        {"quit with Esc to the question", false,
         NewName("ROBOT") + Look("made") + drawn + K({Ch('q'), kEsc}), false},
        {"Esc at the menu asks too", false,
         NewName("ROBOT") + Look("made") + drawn + K({kEsc, Ch('n')}), false},
        {"saved", false, NewName("ROBOT") + Look("made") + drawn + K({Ch('s'), Ch('q')}), true},
        {"a name with an extension", false, NewName("ROBOT.X") + Look("made") + K({kEsc}), false},
    };
    for (const auto& c : cases) {
        Restart();
        if (c.otherFile) WriteFile("OTHER.DRA", "' other\r\n");
        Use(c.keys);
        const auto& made = At("made").files;
        // count comes before at, so a missing file fails the check instead of throwing. The name
        // ROBOT.X must lead to ROBOT.DRA as well.
        EXPECT_TRUE(made.count("ROBOT.DRA") && made.at("ROBOT.DRA").empty())
            << c.name << ": no empty file";
        EXPECT_EQ(Exists("ROBOT.DRA"), c.kept) << c.name;
        EXPECT_FALSE(Exists("ROBOT.TMP")) << c.name;
        if (c.otherFile) {
            EXPECT_EQ(ReadFile("OTHER.DRA"), "' other\r\n") << c.name;
        }
        EXPECT_EQ(At("end").mode, platform::VideoMode::text80) << c.name;
        EXPECT_FALSE(At("end").caps) << c.name;
    }
}

// Esc, blanks alone and an extension alone all count as no name. Use itself fails if the editor
// asks for a further key or leaves one over, which is how "at once" is checked.
TEST_F(ObjectEditorStart, NoNameEndsTheEditorAtOnce) {
    const KeyList cases[] = {K({kEsc}), Line("   "), Line(".DRA")};
    for (const KeyList& keys : cases) {
        Restart();
        Use(keys);
        EXPECT_TRUE(At("end").files.empty());
        EXPECT_EQ(At("end").mode, platform::VideoMode::text80);
    }
}

TEST_F(ObjectEditorStart, TheColourScreen) {
    Use(NewName("ROBOT") + Look("colours") + K({kEsc}));
    EXPECT_TRUE(test_support::MatchesGolden("object_colours", At("colours").dump));
    EXPECT_FALSE(At("colours").cursorShown);
}

// Choices count from one and colours from zero. The expected register is the background choice
// less one, plus 0x20 for palette choice 2: choices 8 and 2 give 7 + 0x20 = 0x27. From the default
// 10, nine Ups reach 1 and the tenth wraps to 16; six Downs reach 16 and the seventh wraps to 1.
TEST_F(ObjectEditorStart, TheChoicesWrapAround) {
    struct {
        const char* name;
        KeyList background, palette;
        int backgroundChoice, paletteChoice;
        uint8_t colourSelect;  // of the drawing: background, palette in bit 5
    } cases[] = {
        {"Enter, Enter: Bright Blue, palette 0", {}, {}, 10, 1, 0x09},
        {"Up nine times: Black", Times(9, kUp), {}, 1, 1, 0x00},
        {"Up ten times wraps to Bright White", Times(10, kUp), {}, 16, 1, 0x0F},
        {"Down six times: Bright White", Times(6, kDown), {}, 16, 1, 0x0F},
        {"Down seven times wraps to Black", Times(7, kDown), {}, 1, 1, 0x00},
        {"other keys do nothing", K({kLeft, Ch('x'), kPgDn}), {Ch('x')}, 10, 1, 0x09},
        {"palette Down: palette 1", {}, {kDown}, 10, 2, 0x29},
        {"palette Up wraps to palette 1", {}, {kUp}, 10, 2, 0x29},
        {"palette Down twice wraps back", {}, {kDown, kDown}, 10, 1, 0x09},
        {"both", K({kUp, kUp}), {kUp}, 8, 2, 0x27},
    };
    for (const auto& c : cases) {
        Restart();
        // The choices outlive a use. Without this reset the third case would start from the 1 that
        // the second left, and its ten Ups would end at 7 instead of 16.
        lanterna::object_editor::object_choices() = {};
        // "chosen" is taken before the second Enter, while both lists are still on the screen;
        // "view" follows the Esc that leads from the text to the drawing.
        Use(NewName("ROBOT") + c.background + K({kEnter}) + c.palette + Look("chosen") +
            K({kEnter}) + Typed("u5") + K({kEsc}) + Look("view") + kQuitUnsaved);
        const auto& choices = lanterna::object_editor::object_choices();
        EXPECT_EQ(choices.BackgroundChoice, c.backgroundChoice) << c.name;
        EXPECT_EQ(choices.PaletteChoice, c.paletteChoice) << c.name;
        const Shot& chosen = At("chosen");
        // The backgrounds stand in rows 8 to 23, the palettes in rows 12 and 13. Going through the
        // whole list also shows that a row the highlight (112, hex 70) has left is back at 3.
        for (int i = 1; i <= 16; ++i)
            EXPECT_EQ(chosen.Attr(i + 7, 25), i == c.backgroundChoice ? 112 : 3)
                << c.name << ": colour " << i;
        for (int i = 1; i <= 2; ++i)
            EXPECT_EQ(chosen.Attr(i + 11, 44), i == c.paletteChoice ? 112 : 3)
                << c.name << ": palette " << i;
        EXPECT_EQ(At("view").mode, platform::VideoMode::cga320) << c.name;
        EXPECT_EQ(At("view").colourSelect, c.colourSelect) << c.name;
    }
}

TEST_F(ObjectEditorStart, EscOnTheFirstVisitQuitsAndLaterGoesOn) {
    // The first visit: the editor ends, the choice made before Esc stays.
    Use(NewName("ROBOT") + K({kUp, kEsc}));
    // One Up from 10: the choice changes with the arrow key itself, without waiting for Enter.
    EXPECT_EQ(lanterna::object_editor::object_choices().BackgroundChoice, 9);
    EXPECT_FALSE(Exists("ROBOT.DRA"));
    EXPECT_FALSE(At("end").caps);

    // From the menu: Esc ends the colour screen and the text is edited again.
    Use(NewName("ROBOT") + KeepColours() + Typed("u5") + K({kEsc}) + Look("view") +
        K({Ch('c'), kDown, kDown, kDown, kEnter, kDown, kEsc}) + Look("edit") + K({kEsc}) +
        Look("view2") + kQuitUnsaved);
    // Background 8 is choice 9, left by the first use.
    EXPECT_EQ(At("view").colourSelect, 0x08);
    EXPECT_EQ(At("edit").mode, platform::VideoMode::text80);
    EXPECT_EQ(At("edit").Text(17, 1, 4), "║U5 ");
    // Three Downs take choice 9 to 12, which is colour 11, and one Down takes the palette choice
    // to 2: 11 + 0x20 = 0x2B. The palette counts although Esc came instead of its Enter.
    EXPECT_EQ(At("view2").colourSelect, 0x2B);  // Bright Cyan, palette 1
    // Drawn's default colours do not matter here: the picture holds pixel values 0 to 3, while
    // background and palette are in the colour select register.
    EXPECT_EQ(PixelsDiffer(At("view2").video, Drawn("U5")), 0);
}

TEST_F(ObjectEditorStart, TheChoicesAreKeptForTheNextUse) {
    Use(NewName("ROBOT") + K({kUp, kEnter, kDown, kEnter}) + Typed("u5") + K({kEsc}) +
        kQuitUnsaved);
    // With no reset in between, the background list opens at choice 9 in row 9 + 7 = 16, and the
    // palette list at choice 2 in row 2 + 11 = 13.
    Use(NewName("ROBOT") + Look("colours") + K({kEnter}) + Look("palette") + K({kEnter}) +
        Typed("u5") + K({kEsc}) + Look("view") + kQuitUnsaved);
    EXPECT_EQ(At("colours").Attr(16, 25), 112);  // Grey
    // Row 17 is the place of the default, choice 10, so a plain row here rules out a return to it.
    EXPECT_EQ(At("colours").Attr(17, 25), 3);
    EXPECT_EQ(At("palette").Attr(13, 44), 112);  // Palette 1
    EXPECT_EQ(At("view").colourSelect, 0x28);
}

TEST_F(ObjectEditorStart, TheEditScreenUnderCapsLock) {
    Use(NewName("ROBOT") + KeepColours() + Typed("u20 r20") + Look("edit") + K({kEsc}) +
        kQuitUnsaved);
    EXPECT_TRUE(test_support::MatchesGolden("object_edit", At("edit").dump));
    EXPECT_TRUE(At("edit").caps);
    EXPECT_FALSE(At("end").caps);
}

}  // namespace
