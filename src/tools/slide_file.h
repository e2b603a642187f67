// Slide files and the other show files on the emulated disk, for the
// tools: a slide read or written whole through platform::Dos, the check
// that a name is one the programs can see, and a scope that works in
// another folder and comes back.
#pragma once

#include <string>

#include "tools/slide_image.h"

namespace lanterna::tools {

// True for a plain 8.3 file name: 1-8 characters, optionally "." and 1-3
// more, none of them a blank, a path separator or a wildcard.
bool IsPlainDosName(const std::string& name);
// A host path split into its folder and a slide file name that the
// programs can see; false when the name is not a plain 8.3 name.
bool SlidePath(const std::string& path, std::string& folder, std::string& name);
// A tray given as [FOLDER/]NAME: NAME is 1-8 characters without a dot;
// false, with `why` set, otherwise.
bool TrayPath(const std::string& path, std::string& folder, std::string& base, std::string& why);

// Writes the slide as the file `name` of the current folder (created or
// emptied). Returns the system's error number.
int WriteSlideFile(const std::string& name, const SlideBytes& slide);
// Reads the first 16,384 bytes of `name`; a shorter file reads as zero
// bytes after its end, the rest of a longer one is not read.
int ReadSlideFile(const std::string& name, SlideBytes& slide);

// Makes `folder` the current folder for the life of the scope and then
// goes back to the folder that was current before. An empty folder means
// the current one. result() is the system's error number of the change.
class FolderScope {
public:
    explicit FolderScope(const std::string& folder);
    ~FolderScope();
    FolderScope(const FolderScope&) = delete;
    FolderScope& operator=(const FolderScope&) = delete;
    int result() const { return result_; }

private:
    std::string previous_;
    bool changed_ = false;
    int result_ = 0;
};

}  // namespace lanterna::tools
