/*
 * Draws the current main menu entry as the highlight bar and echoes its hot key after the prompt.
 */
#include "components/toolkit.h"
#include "shell/main_menu.h"
#include "app/menu_positions.h"
#include "app/startup_facts.h"

namespace lanterna {

void HighlightMainItem() {
    MenuPositions& menus = menu_positions();
    StartupFacts& start = startup();
    // MainHighlight counts from 1; entry 1 is element 0 and stands on row 10.
    if (menus.MainHighlight < 1 || menus.MainHighlight > int(start.MainMenuItems.size())) return;
    const std::string& item = start.MainMenuItems[size_t(menus.MainHighlight - 1)];
    components::PRINTAT(item, 0, 9 + menus.MainHighlight, 33, 112);
    components::PRINTAT(item.substr(0, 1), 0, 16, 49, 14);
}

}  // namespace lanterna
