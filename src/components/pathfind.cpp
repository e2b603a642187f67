#include "components/disk.h"

namespace components {

// A device error while one directory is searched only moves the search on:
// the result tells whether the file was found (0) or not (258).
void PATHFIND(const std::string& name, int attributes, std::string& directory, int& result) {
    result = 258;
    if (name.empty()) return;
    platform::Dos& dos = platform::pc().dos();
    platform::FindRecord& rec = toolkit_find_record();
    dos.clear_device_error();
    if (dos.find_first(name, attributes, rec) == platform::doserr::ok) {
        if (!directory.empty()) directory[0] = '\0';
        result = 0;
        return;
    }
    dos.clear_device_error();
    if (!dos.path_variable()) return;
    for (const std::string& entry : dos.path_entries()) {
        if (entry.empty()) break;
        // An entry that cannot be handed back whole, with its NUL, is passed over.
        if (entry.size() + 1 > directory.size()) continue;
        int err = dos.find_first_in(entry, name, attributes, rec);
        dos.clear_device_error();
        if (err == platform::doserr::ok) {
            directory.replace(0, entry.size(), entry);
            directory[entry.size()] = '\0';
            result = 0;
            return;
        }
    }
}

}  // namespace components
