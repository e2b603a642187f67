#include "app/menu.h"
#include "app/menu_positions.h"
#include "app/startup_facts.h"
#include "components/basic.h"
#include "editors/screen_object_editor.h"
#include "shell/other_options.h"

namespace lanterna {

namespace {

void MakeScreenObject() {
    menu_positions().OtherHighlight = 2;
    ObjectEditor(startup().ScreenSegment);
}

constexpr MenuAction kActions[] = {
    [] {
        SetTempoPitch();
        return TRUE;
    },
    [] {
        MakeScreenObject();
        return TRUE;
    },
    [] {
        CreateMusic();
        return TRUE;
    },
};

// A hot key acts without moving the highlight.
constexpr Menu kOtherMenu{.place = kOtherMenuPlace,
                          .hotKeys = "SMCE",
                          .actions = kActions,
                          .hotKeyHighlight = HotKeyHighlight::stays};

}  // namespace

// Every action ends the call with MenuReturn = TRUE, so that the main menu
// is drawn again and this menu entered anew; leaving gives FALSE. While
// TempoLoop is TRUE the tempo and pitch action starts at once.
void OtherOptionsMenu(std::vector<std::string>& items, int& MenuReturn) {
    MenuPositions& menus = menu_positions();
    MenuReturn = FALSE;
    DrawOtherMenu(items);
    if (menus.OtherHighlight < 1 || menus.OtherHighlight >= kOtherMenu.exitEntry())
        menus.OtherHighlight = 1;
    HighlightOtherItem(items);
    if (menus.TempoLoop == TRUE) {
        SetTempoPitch();
        MenuReturn = TRUE;
        return;
    }
    MenuReturn = DriveMenu(kOtherMenu, items, menus.OtherHighlight);
}

}  // namespace lanterna
