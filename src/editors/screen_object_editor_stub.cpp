// Stands in for the screen object editor until it is built: returns at
// once, as if the user had left it.
#include "editors/screen_object_editor.h"

namespace lanterna {

void ObjectEditor(uint16_t&) {}

}  // namespace lanterna
