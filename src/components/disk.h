// The disk services: directory entries, the current drive and directory,
// the search path, files opened, created, read and written in blocks,
// deleted and renamed.
//
// Every service writes a DiskResult into its last argument: 0 success,
// 1-255 the device error code of a hardware failure (FILEOPEN and BLOCKIO
// report code 0, write-protected, as 255), 256 + n the system's error n
// (258 file not found, 259 path not found, 260 too many open files, 261
// access denied, 262 invalid handle, 274 no more files). None prompts,
// throws or stops the program; a routine that writes into a string never
// changes its length. Names end at their first NUL.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/disk/dos.h"
#include "platform/machine/machine.h"

namespace components {

void FINDFILE(const std::string& pattern, int& attributes, std::string& name, int function,
              int& result);
void DIRCMD(int function, int& drive, std::string& path, int& result);
void PATHFIND(const std::string& name, int attributes, std::string& directory, int& result);
// Segment -1 is the program's data: the bytes of `program`, with offset as
// the index into it (bytes outside it are not moved). Any other segment is
// the machine's memory.
void BLOCKIO(int handle, int function, int32_t position, int segment, int offset, int& count,
             int& result, std::span<uint8_t> program = {});
void FILEOPEN(int function, const std::string& name, int access, int attributes, int& handle,
              int& result);
void FILEDEL(const std::string& name, int& result);
void FILEREN(const std::string& oldName, const std::string& newName, int& result);

// The toolkit's one find record: FINDFILE's find-first and PATHFIND make
// it the current transfer area, find-next continues its search.
platform::FindRecord& toolkit_find_record();

// The DiskResult of a request that returned the system's error number
// err: the device error recorded since it started, else 256 + err, else 0.
// A device error code 0 counts as 255 when zeroAs255, else it is not
// reported and the system's error stands.
inline int disk_result(int err, bool zeroAs255 = false) {
    if (auto code = platform::pc().dos().device_error()) {
        if (*code != 0) return *code;
        if (zeroAs255) return 255;
    }
    return err ? 256 + err : 0;
}

}  // namespace components
