/*
 * Checks that host paths end in a plain 8.3 name and moves whole slides between memory and the
 * emulated disk. Reading and writing work in the current folder, so a path is split first and its
 * folder entered through FolderScope. All disk work goes through platform::pc(), which the scope's
 * destructor needs again.
 */
#include "tools/slide_file.h"

#include <filesystem>
#include <span>

#include "platform/disk/dos.h"
#include "platform/machine/machine.h"

namespace lanterna::tools {

bool IsPlainDosName(const std::string& name) {
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (dot != std::string::npos && ext.empty()) return false;
    // The split was at the first dot, so a later one is caught here: A.B.C gives the extension
    // B.C, which passes the length check.
    for (char c : base + ext) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= ' ' || u == 0x7F) return false;
        if (std::string_view("\"*+,./:;<=>?[\\]|").find(c) != std::string_view::npos) return false;
    }
    return true;
}

// A host path split into its folder and a slide file name that the
// programs can see; false when the name is not a plain 8.3 name.
bool SlidePath(const std::string& path, std::string& folder, std::string& name) {
    std::filesystem::path p(path);
    folder = p.parent_path().string();
    name = p.filename().string();
    return IsPlainDosName(name);
}

// A tray given as [FOLDER/]NAME: NAME is 1-8 characters without a dot.
bool TrayPath(const std::string& path, std::string& folder, std::string& base, std::string& why) {
    if (!SlidePath(path, folder, base) || base.find('.') != std::string::npos) {
        why = path +
              ": a tray name is 1 to 8 letters or digits without an extension, such as HOLIDAY";
        return false;
    }
    return true;
}

int WriteSlideFile(const std::string& name, const SlideBytes& slide) {
    return platform::pc().dos().write_file(name, std::span<const uint8_t>(slide));
}

int ReadSlideFile(const std::string& name, SlideBytes& slide) {
    platform::Dos& dos = platform::pc().dos();
    // Cleared before the open, so a short file keeps zeros after its end and a failed open leaves
    // only zeros.
    slide.fill(0);
    int handle = 0;
    int result = dos.open(name, 0, handle);
    if (result != 0) return result;
    size_t filled = 0;
    while (result == 0 && filled < slide.size()) {
        size_t moved = 0;
        result = dos.read(handle, std::span<uint8_t>(slide).subspan(filled), moved);
        // Nothing moved means the end of the file; without this a short file would loop forever.
        if (moved == 0) break;
        filled += moved;
    }
    // Closed even after a failed read, whose error then outranks the close's.
    int closed = dos.close(handle);
    return result != 0 ? result : closed;
}

FolderScope::FolderScope(const std::string& folder) {
    if (folder.empty()) return;
    platform::Dos& dos = platform::pc().dos();
    // The leading backslash makes the way back start at the root, not in the folder entered.
    previous_ = std::string(1, '\\').append(dos.current_directory());
    result_ = dos.change_directory(folder);
    changed_ = result_ == 0;
}

FolderScope::~FolderScope() {
    if (changed_) platform::pc().dos().change_directory(previous_);
}

}  // namespace lanterna::tools
