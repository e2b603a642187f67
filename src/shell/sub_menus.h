// The main menu's three sub-menus. Each is called with its menu text table
// and MenuReturn, draws itself over the main menu screen, and returns with
// MenuReturn = FALSE when the user left it or TRUE after an action that
// needs a freshly drawn main menu.
#pragma once

#include <string>
#include <vector>

namespace lanterna {

void SetupMenu(std::vector<std::string>& items, int& MenuReturn);
void OtherOptionsMenu(std::vector<std::string>& items, int& MenuReturn);
void RunMenu(std::vector<std::string>& items, int& MenuReturn);

}  // namespace lanterna
