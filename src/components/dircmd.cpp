#include "components/disk.h"

namespace components {

void DIRCMD(int function, int& drive, std::string& path, int& result) {
    platform::Dos& dos = platform::pc().dos();
    dos.clear_device_error();
    int err = platform::doserr::ok;
    switch (function) {
    case 2:
        if (drive != 0) dos.select_drive(drive);
        err = dos.change_directory(path);
        break;
    case 3: err = dos.make_directory(path); break;
    case 4: err = dos.remove_directory(path); break;
    default: {
        if (drive != 0 && drive != dos.current_drive()) {
            err = platform::doserr::invalid_drive;
            break;
        }
        // The directory and its NUL must fit into path; a directory that
        // does not fit is not cut short but refused.
        std::string dir = dos.current_directory();
        if (dir.size() + 1 > path.size()) {
            err = platform::doserr::path_not_found;
            break;
        }
        path.replace(0, dir.size(), dir);
        path[dir.size()] = '\0';
        break;
    }
    }
    result = disk_result(err);
    drive = (drive & ~0xFF) | dos.current_drive();
}

}  // namespace components
