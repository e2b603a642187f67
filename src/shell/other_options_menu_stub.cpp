#include "components/basic.h"
#include "shell/sub_menus.h"

namespace lanterna {

// Stands in for the other-options menu until it is built: returns at once, as
// if the user had left it.
void OtherOptionsMenu(std::vector<std::string>&, int& MenuReturn) { MenuReturn = components::FALSE; }

}  // namespace lanterna
