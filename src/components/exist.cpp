/*
 * Tells whether a name matches a directory entry by running a first FINDFILE search; every
 * non-zero result counts as absent.
 */
#include "components/basic.h"
#include "components/disk.h"
#include "components/services.h"

namespace components {

int EXIST(const std::string& name) {
    if (name.empty()) return FALSE;
    int attributes = 63;
    std::string found(13, ' ');
    int result = 0;
    FINDFILE(name + '\0', attributes, found, 1, result);
    return result == 0 ? TRUE : FALSE;
}

}  // namespace components
