#include <cctype>

#include "components/keys.h"
#include "components/basic.h"
#include "components/services.h"
#include "platform/machine/machine.h"
#include "shell/main_menu.h"
#include "app/menu_items.h"
#include "app/menu_positions.h"

namespace lanterna {

namespace keys = components::keys;

// A request from the host to end (window closed, script over) counts as
// Quit.
int MainLoop() {
    MenuPositions& menus = menu_positions();
    std::string key;
    for (;;) {
        if (platform::pc().quit_requested()) return Quit();
        components::KEYPOLL(key);
        if (key.empty()) continue;
        if (key.size() == 1) key[0] = char(std::toupper(static_cast<unsigned char>(key[0])));
        if (key == keys::Enter) {
            if (menus.MainHighlight == 4) return Quit();
            EnterSubMenu(menus.MainHighlight);
        } else if (key == "S") {
            menus.MainHighlight = 1;
            EnterSubMenu(1);
        } else if (key == "O") {
            menus.MainHighlight = 2;
            EnterSubMenu(2);
        } else if (key == "R") {
            menus.MainHighlight = 3;
            EnterSubMenu(3);
        } else if (key == "Q" || key == keys::Esc) {
            return Quit();
        } else if (key == keys::Up) {
            ShowMainItem();
            menus.MainHighlight = menus.MainHighlight <= 1 ? 4 : menus.MainHighlight - 1;
            HighlightMainItem();
        } else if (key == keys::Down) {
            ShowMainItem();
            menus.MainHighlight = menus.MainHighlight >= 4 ? 1 : menus.MainHighlight + 1;
            HighlightMainItem();
        }
    }
}

}  // namespace lanterna
