#include <cctype>

#include "components/basic.h"
#include "components/services.h"
#include "platform/machine/machine.h"
#include "shell/main_menu.h"
#include "shell/menu_items.h"
#include "state/state.h"

namespace lanterna {

// A request from the host to end (window closed, script over) counts as
// Quit.
int MainLoop() {
    State& s = state();
    std::string key;
    for (;;) {
        if (platform::pc().quit_requested()) return Quit();
        components::KEYPOLL(key);
        if (key.empty()) continue;
        if (key.size() == 1) key[0] = char(std::toupper(static_cast<unsigned char>(key[0])));
        if (key == kMenuEnter) {
            if (s.MainHighlight == 4) return Quit();
            EnterSubMenu(s.MainHighlight);
        } else if (key == "S") {
            s.MainHighlight = 1;
            EnterSubMenu(1);
        } else if (key == "O") {
            s.MainHighlight = 2;
            EnterSubMenu(2);
        } else if (key == "R") {
            s.MainHighlight = 3;
            EnterSubMenu(3);
        } else if (key == "Q" || key == kMenuEsc) {
            return Quit();
        } else if (key == kMenuUp) {
            ShowMainItem();
            s.MainHighlight = s.MainHighlight <= 1 ? 4 : s.MainHighlight - 1;
            HighlightMainItem();
        } else if (key == kMenuDown) {
            ShowMainItem();
            s.MainHighlight = s.MainHighlight >= 4 ? 1 : s.MainHighlight + 1;
            HighlightMainItem();
        }
    }
}

}  // namespace lanterna
