// PNG pictures in the browser are read whole by the platform's own PNG
// reader (there is no libpng): no PNG is read row by row here.
#include "tools/snap_decode.h"

namespace lanterna::tools {

bool ReadPlainPngRows(std::FILE*, RowTarget&, bool& plain, std::string&) {
    plain = false;
    return false;
}

}  // namespace lanterna::tools
