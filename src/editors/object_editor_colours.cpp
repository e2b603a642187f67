// The colour screen: the background colour and the palette of the drawing
// chosen with the arrow keys, each list wrapping around.
#include <string>

#include "components/keys.h"
#include "components/services.h"
#include "components/toolkit.h"
#include "editors/object_editor.h"
#include "editors/screen_object_editor.h"
#include "platform/basic/basic_screen.h"

namespace lanterna::object_editor {

// Lets the user pick a background colour and then a palette with the arrow keys, and stores the
// chosen values in the editor's state. ColourScreen draws the lists once, then runs one key loop
// for each ChoiceColumn in turn; Enter goes on to the next. Each column refers straight into
// object_choices, so a move changes the lasting choice at once, even if Esc follows. Choices count
// from 1 while the tables are indexed from 0.
const std::array<NamedValue, 16> ColourNames = {{
    {"Black         ", 0},
    {"Blue          ", 1},
    {"Green         ", 2},
    {"Cyan          ", 3},
    {"Red           ", 4},
    {"Magenta       ", 5},
    {"Brown         ", 6},
    {"White         ", 7},
    {"Grey          ", 8},
    {"Bright Blue   ", 9},
    {"Bright Green  ", 10},
    {"Bright Cyan   ", 11},
    {"Bright Red    ", 12},
    {"Bright Magenta", 13},
    {"Bright Yellow ", 14},
    {"Bright White  ", 15},
}};

// Padded to 14 characters like the colours, so the highlight bar has the same width in both lists.
const std::array<NamedValue, 2> PaletteNames = {{{"Palette 0     ", 0}, {"Palette 1     ", 1}}};

namespace {

using components::PRINTAT;

// The divider shares attribute 13 with the frame of the list box, so their joins look like one
// piece.
constexpr int kNameAttr = 3, kChoiceAttr = 112, kDividerAttr = 13;

// One column of the screen: its entries, where entry i stands, and the
// choice it changes.
struct ChoiceColumn {
    const NamedValue* names;
    int count;
    // Must agree with the rows used in DrawColourScreen: with 7, choice 10 stands at row 17.
    int rowBeforeFirst;  // entry i stands at row rowBeforeFirst + i
    int column;
    // A reference, so it can be changed even through a const ChoiceColumn, as the key loop does.
    int& choice;

    // Prints the chosen name over itself in another attribute, which both sets and removes the
    // highlight.
    void Show(int attribute) const {
        PRINTAT(names[choice - 1].name, 0, rowBeforeFirst + choice, column, attribute);
    }
};

void DrawColourScreen() {
    components::DRAWBOX(7, 2, 15, 0, 1, 1, 4, 80);
    PRINTAT("Use \x18 \x19 keys to select background color, then press [Enter].", 0, 2, 11, 15);
    PRINTAT("Then, Use \x18 \x19 keys to select the palette color, then press [Enter].", 0, 3, 8,
            15);
    components::DRAWBOX(7, 2, 13, 0, 5, 22, 25, 60);
    PRINTAT("  Background           Palette ", 0, 6, 25, 14);
    for (int i = 1; i <= int(ColourNames.size()); ++i)
        PRINTAT(ColourNames[size_t(i - 1)].name, 0, i + 7, 25, kNameAttr);
    for (int i = 1; i <= int(PaletteNames.size()); ++i)
        PRINTAT(PaletteNames[size_t(i - 1)].name, 0, i + 11, 44, kNameAttr);
    PRINTAT("\xCB", 0, 5, 41, kDividerAttr);
    PRINTAT("\xCA", 0, 25, 41, kDividerAttr);
    // Also draws over row 7, where the crossing line printed next has to replace it.
    for (int row = 6; row <= 24; ++row) PRINTAT("\xBA", 0, row, 41, kDividerAttr);
    // The 39 characters span columns 22 to 60, the full width of the box, and the middle one falls
    // on the divider at column 41.
    PRINTAT("\xC7" + std::string(18, '\xC4') + "\xD7" + std::string(18, '\xC4') + "\xB6", 0, 7, 22,
            kDividerAttr);
    PRINTAT("[Esc] to Abort", 0, 20, 44, 15);
}

}  // namespace

void ObjectEditorState::ColourScreen() {
    TextMode();
    platform::screen_cls();
    platform::screen_locate(-1, -1, 0);
    DrawColourScreen();

    ObjectChoices& choices = object_choices();
    // The order here is the order in which the user is asked.
    const ChoiceColumn columns[] = {
        {ColourNames.data(), int(ColourNames.size()), 7, 25, choices.BackgroundChoice},
        {PaletteNames.data(), int(PaletteNames.size()), 11, 44, choices.PaletteChoice},
    };
    bool escaped = false;
    for (const ChoiceColumn& c : columns) {
        // Stays highlighted after Enter, so the background remains visible while the palette is
        // chosen.
        c.Show(kChoiceAttr);
        int key = 0;
        while (key != components::keys::kEnterChar && !escaped) {
            key = GetKeyCode();
            if (key == kUpCode || key == kDownCode) {
                // The old name must lose its highlight before the choice changes, because Show
                // finds the row from the choice. Down from 10 repaints row 17, then highlights row
                // 18; Up from 1 wraps to 16.
                c.Show(kNameAttr);
                if (key == kUpCode)
                    c.choice = c.choice <= 1 ? c.count : c.choice - 1;
                else
                    c.choice = c.choice >= c.count ? 1 : c.choice + 1;
                c.Show(kChoiceAttr);
            }
            escaped = key == components::keys::kEscChar;
        }
        if (escaped) break;
    }
    // On the first visit Esc gives up the editor. On a later one it only ends the choosing, and
    // the values below are taken from the choices as they now stand.
    if (escaped && FirstVisit) {
        QuitRequested = true;
        components::CAPSOFF();
        return;
    }
    // The starting choice of 10 reads index 9, "Bright Blue", and gives the value 9.
    BackgroundValue = ColourNames[size_t(choices.BackgroundChoice - 1)].value;
    PaletteValue = PaletteNames[size_t(choices.PaletteChoice - 1)].value;
    platform::screen_cls();
    platform::screen_locate(-1, -1, 1);
}

}  // namespace lanterna::object_editor
