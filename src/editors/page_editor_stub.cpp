// Stands in for the page editor until it is built: returns at once, as if
// the user had left with Esc.
#include "editors/page_editor.h"

namespace lanterna {

void PageEditor(int&, int&, int&, int&, int&, int&, std::string&, uint16_t&, std::string&) {}

}  // namespace lanterna
