/*
 * Renames a file through DOS, clearing any earlier device error before the call.
 */
#include "components/disk.h"

namespace components {

void FILEREN(const std::string& oldName, const std::string& newName, int& result) {
    platform::Dos& dos = platform::pc().dos();
    dos.clear_device_error();
    result = disk_result(dos.rename_file(oldName, newName));
}

}  // namespace components
