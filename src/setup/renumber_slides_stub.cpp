// Stands in for the renumbering until it is built: returns at once.
#include "setup/reorganize.h"

namespace lanterna {

void RenumberSlides(int&) {}

}  // namespace lanterna
