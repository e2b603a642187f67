// Stands in for the reorganise menu until it is built: returns at once, as
// if the user had left it.
#include "components/basic.h"
#include "setup/reorganize.h"

namespace lanterna {

void ReorganizeMenu(int&, int& MenuReturn) { MenuReturn = components::FALSE; }

}  // namespace lanterna
