#include "platform/disk/dos.h"
#include "platform/machine/machine.h"
#include "show_files/show_files.h"

namespace lanterna {

// Opened for reading only, so a missing file is not created.
int IndexPageCount(const std::string& fileName) {
    platform::Dos& dos = platform::pc().dos();
    int handle = 0;
    if (dos.open(fileName, 0, handle) != 0) return 0;
    int64_t size = 0;
    int result = dos.file_size(handle, size);
    dos.close(handle);
    if (result != 0 || size < 0) return 0;
    return int(size / kPageRecordSize);
}

}  // namespace lanterna
