#include "components/keys.h"
#include "components/basic.h"
#include "editors/screen_object_editor.h"
#include "app/menu_items.h"
#include "shell/other_options.h"
#include "app/menu_positions.h"
#include "app/startup_facts.h"

namespace lanterna {

namespace keys = components::keys;

namespace {

constexpr int kExitEntry = 4;

void MakeScreenObject() {
    MenuPositions& menus = menu_positions();
    StartupFacts& start = startup();
    menus.OtherHighlight = 2;
    ObjectEditor(start.ScreenSegment);
}

}  // namespace

// Every action ends the call with MenuReturn = TRUE, so that the main menu
// is drawn again and this menu entered anew; leaving gives FALSE. While
// TempoLoop is TRUE the tempo and pitch action starts at once.
void OtherOptionsMenu(std::vector<std::string>& items, int& MenuReturn) {
    MenuPositions& menus = menu_positions();
    MenuReturn = FALSE;
    DrawOtherMenu(items);
    if (menus.OtherHighlight < 1 || menus.OtherHighlight >= kExitEntry) menus.OtherHighlight = 1;
    HighlightOtherItem(items);
    if (menus.TempoLoop == TRUE) {
        SetTempoPitch();
        MenuReturn = TRUE;
        return;
    }
    for (;;) {
        const std::string key = NextMenuKey();
        if (key.empty() || key == keys::Esc) return;  // "" when the host asked the program to end
        if (key == keys::Up || key == keys::Down) {
            ShowOtherItem(items);
            if (key == keys::Up)
                menus.OtherHighlight = menus.OtherHighlight <= 1 ? kExitEntry : menus.OtherHighlight - 1;
            else
                menus.OtherHighlight = menus.OtherHighlight >= kExitEntry ? 1 : menus.OtherHighlight + 1;
            HighlightOtherItem(items);
            continue;
        }
        char action = 0;
        if (key == keys::Enter)
            action = "SMCE"[menus.OtherHighlight - 1];
        else if (key.size() == 1)
            action = key[0];
        switch (action) {
        case 'S': SetTempoPitch(); break;
        case 'M': MakeScreenObject(); break;
        case 'C': CreateMusic(); break;
        case 'E': menus.OtherHighlight = kExitEntry; return;
        default: continue;
        }
        MenuReturn = TRUE;
        return;
    }
}

}  // namespace lanterna
