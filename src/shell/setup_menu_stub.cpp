#include "components/basic.h"
#include "shell/sub_menus.h"

namespace lanterna {

// Stands in for the setup menu until it is built: returns at once, as
// if the user had left it.
void SetupMenu(std::vector<std::string>&, int& MenuReturn) { MenuReturn = components::FALSE; }

}  // namespace lanterna
