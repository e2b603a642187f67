/*
 * Fills the shared start-up record with the menu texts, one padded string for each entry, whose
 * first two characters the menu drawing shows as hot key and ")". Each table is assigned whole, so
 * a second call leaves the same contents.
 */
#include "app/startup_facts.h"

namespace lanterna {

// Every entry of a table has the same width, so one highlight bar fits all.
void FillMenuTables() {
    StartupFacts& start = startup();
    start.MainMenuItems = {"S)etup Slide Show", "O)ther Options   ", "R)un Slide Show  ",
                           "Q)uit Slide Show "};
    // Each text is padded to 21 characters, the length of "I)ntermission Options". The order gives
    // the entry numbers.
    start.SetupMenuItems = {"U)se which Snapshots ", "C)reate Title Page   ",
                            "I)ntermission Options", "R)eorganize Slides   ",
                            "M)ake Index to Slides", "S)et Color for Slides",
                            "E)xit to Main Menu   "};
    start.OtherMenuItems = {"S)et Tempo/Pitch    ", "M)ake Screen Object ", "C)reate Music       ",
                            "E)xit to Main Menu  "};
    start.RunMenuItems = {"U)se which Snapshots", "A)utomatic Advance  ", "M)usic Cycles       ",
                          "T)oggle Dissolve    ", "R)un Slide Show     ", "E)xit to Main Menu  "};
}

void FillReorganizeMenu() {
    startup().ReorganizeMenuItems = {"R)elocate a Slide  ", "D)elete a Slide    ",
                                     "V)iew a Slide      ", "E)xit to Setup Menu"};
}

}  // namespace lanterna
