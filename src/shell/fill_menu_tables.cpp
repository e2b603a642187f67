/*
 * Fills the text tables of the menus in the shared state, the reorganize menu by a separate call.
 */
#include "shell/startup.h"
#include "state/state.h"

namespace lanterna {

// Every entry of a table has the same width, so one highlight bar fits all.
void FillMenuTables() {
    State& s = state();
    // The order is tied to the hot keys "SORQ" of the main menu, and HighlightMainItem echoes an
    // entry's first letter.
    s.MainMenuItems = {"S)etup Slide Show", "O)ther Options   ", "R)un Slide Show  ",
                       "Q)uit Slide Show "};
    s.SetupMenuItems = {"U)se which Snapshots ", "C)reate Title Page   ", "I)ntermission Options",
                        "R)eorganize Slides   ", "M)ake Index to Slides", "S)et Color for Slides",
                        "E)xit to Main Menu   "};
    // The first letters follow the hot keys "SMCE" of the other-options menu, so reorder both
    // together.
    s.OtherMenuItems = {"S)et Tempo/Pitch    ", "M)ake Screen Object ", "C)reate Music       ",
                        "E)xit to Main Menu  "};
    s.RunMenuItems = {"U)se which Snapshots", "A)utomatic Advance  ", "M)usic Cycles       ",
                      "T)oggle Dissolve    ", "R)un Slide Show     ", "E)xit to Main Menu  "};
}

void FillReorganizeMenu() {
    state().ReorganizeMenuItems = {"R)elocate a Slide  ", "D)elete a Slide    ",
                                   "V)iew a Slide      ", "E)xit to Setup Menu"};
}

}  // namespace lanterna
