/*
 * Deletes a file through DOS, clearing any earlier device error before the call.
 */
#include "components/disk.h"

namespace components {

void FILEDEL(const std::string& name, int& result) {
    platform::Dos& dos = platform::pc().dos();
    dos.clear_device_error();
    result = disk_result(dos.delete_file(name));
}

}  // namespace components
