#include "components/basic.h"
#include "editors/screen_object_editor.h"
#include "shell/menu_items.h"
#include "shell/other_options.h"
#include "shell/sub_menus.h"
#include "state/state.h"

namespace lanterna {

namespace {

constexpr int kExitEntry = 4;

void MakeScreenObject() {
    State& s = state();
    s.OtherHighlight = 2;
    ObjectEditor(s.ScreenSegment);
}

}  // namespace

// Every action ends the call with MenuReturn = TRUE, so that the main menu
// is drawn again and this menu entered anew; leaving gives FALSE. While
// TempoLoop is TRUE the tempo and pitch action starts at once.
void OtherOptionsMenu(std::vector<std::string>& items, int& MenuReturn) {
    State& s = state();
    MenuReturn = FALSE;
    DrawOtherMenu(items);
    if (s.OtherHighlight < 1 || s.OtherHighlight >= kExitEntry) s.OtherHighlight = 1;
    HighlightOtherItem(items);
    if (s.TempoLoop == TRUE) {
        SetTempoPitch();
        MenuReturn = TRUE;
        return;
    }
    for (;;) {
        const std::string key = NextMenuKey();
        if (key.empty() || key == kMenuEsc) return;  // "" when the host asked the program to end
        if (key == kMenuUp || key == kMenuDown) {
            ShowOtherItem(items);
            if (key == kMenuUp)
                s.OtherHighlight = s.OtherHighlight <= 1 ? kExitEntry : s.OtherHighlight - 1;
            else
                s.OtherHighlight = s.OtherHighlight >= kExitEntry ? 1 : s.OtherHighlight + 1;
            HighlightOtherItem(items);
            continue;
        }
        char action = 0;
        if (key == kMenuEnter)
            action = "SMCE"[s.OtherHighlight - 1];
        else if (key.size() == 1)
            action = key[0];
        switch (action) {
        case 'S': SetTempoPitch(); break;
        case 'M': MakeScreenObject(); break;
        case 'C': CreateMusic(); break;
        case 'E': s.OtherHighlight = kExitEntry; return;
        default: continue;
        }
        MenuReturn = TRUE;
        return;
    }
}

}  // namespace lanterna
