/*
 * Opens, creates or closes a DOS file: an empty name closes the given handle, function 1 creates,
 * and 0, 2 and 3 open.
 */
#include "components/disk.h"

namespace components {

void FILEOPEN(int function, const std::string& name, int access, int attributes, int& handle,
              int& result) {
    platform::Dos& dos = platform::pc().dos();
    dos.clear_device_error();
    if (name.empty()) {
        result = disk_result(dos.close(handle), true);
        return;
    }
    if (function < 0 || function > 3) {
        result = 1;
        return;
    }
    int h = 0;
    int err = function == 1 ? dos.create(name, attributes, h) : dos.open(name, access, h);
    if (!err && function == 3) {
        // Stand on the last byte, so that the next write replaces it.
        int64_t size = 0, at = 0;
        // A file of 100 bytes is left at offset 99, an empty one at 0. If a seek fails, the new
        // handle is closed, since the caller never receives it.
        err = dos.seek(h, 0, platform::Dos::Seek::end, size);
        if (!err && size > 0) err = dos.seek(h, size - 1, platform::Dos::Seek::start, at);
        if (err) dos.close(h);
    }
    result = disk_result(err, true);
    if (!result) handle = h;
}

}  // namespace components
