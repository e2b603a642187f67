/*
 * Runs DOS directory searches on the toolkit's one find record. Function 1 starts a search and
 * function 2 continues it from that record, so another search in between replaces the one under
 * way.
 */
#include "components/disk.h"
#include "components/toolkit.h"

namespace components {

platform::FindRecord& toolkit_find_record() { return toolkit().FindRecord; }

void FINDFILE(const std::string& pattern, int& attributes, std::string& name, int function,
              int& result) {
    if (function != 1 && function != 2) {
        result = 257;
        return;
    }
    platform::Dos& dos = platform::pc().dos();
    platform::FindRecord& rec = toolkit_find_record();
    dos.clear_device_error();
    int err = function == 1 ? dos.find_first(pattern, attributes, rec) : dos.find_next(rec);
    result = disk_result(err);
    if (result) return;
    // Overwrites characters in place without changing the length, so the caller must size name
    // beforehand.
    for (size_t i = 0; i < platform::FindRecord::kNameSize && i < name.size(); ++i)
        name[i] = char(rec.bytes[platform::FindRecord::kName + i]);
    attributes = rec.attribute();
}

}  // namespace components
