/*
 * Prints the highlighted main menu entry, its first two characters in attribute 14 and the rest in
 * 3.
 */
#include "components/toolkit.h"
#include "shell/main_menu.h"
#include "app/menu_positions.h"
#include "app/startup_facts.h"

namespace lanterna {

void ShowMainItem() {
    MenuPositions& menus = menu_positions();
    StartupFacts& start = startup();
    if (menus.MainHighlight < 1 || menus.MainHighlight > int(start.MainMenuItems.size())) return;
    // MainHighlight counts from 1, so entry 1 is element 0, on row 10.
    const std::string& item = start.MainMenuItems[size_t(menus.MainHighlight - 1)];
    components::PRINTAT(item.substr(0, 2), 0, 9 + menus.MainHighlight, 33, 14);
    components::PRINTAT(item.substr(2), 0, 9 + menus.MainHighlight, 35, 3);
}

}  // namespace lanterna
