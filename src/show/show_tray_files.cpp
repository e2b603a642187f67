/*
 * Turns the name fields of the tray record into file names and loads the three intermission
 * objects. BuildShowFileNames needs a tray record read beforehand, and LoadIntermissionObjects
 * needs the ObjectNames it leaves in the show state. A field without a usable name becomes an
 * empty string.
 */
#include <cctype>
#include <cstring>

#include "drawing/object_file.h"
#include "platform/machine/machine.h"
#include "show/show_parts.h"
#include "show/show_state.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"

namespace lanterna {

namespace {

// A character that an 8.3 file name may hold.
bool NameCharacter(unsigned char c) {
    if (c >= 128 || std::isalnum(c)) return true;
    // Zero is ruled out first because strchr also finds the string's own closing zero byte.
    return c != 0 && std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

}  // namespace

std::string TrayFileName(const std::string& field, const std::string& extension) {
    // Without a zero byte find gives npos, and substr then takes the whole field.
    const std::string name = field.substr(0, field.find('\0'));
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // For " BALL  " first is 1 and the last non-blank is 4, so 4 characters are kept: "BALL" plus
    // the extension.
    return name.substr(first, name.find_last_not_of(' ') - first + 1) + extension;
}

std::string MusicFileName(const std::string& field) {
    const std::string name = TrayFileName(field, "");
    for (char c : name)
        if (!NameCharacter(static_cast<unsigned char>(c))) return {};
    // An empty name stays empty and gets no extension, since an empty entry is what marks music
    // that is not played.
    return name.empty() ? name : name + ".MUS";
}

std::string IndexFileName() {
    const std::string& name = current_show().ShowName;
    // For a name of blanks only, npos + 1 wraps to 0 and just the extension is left.
    return name.substr(0, name.find_last_not_of(' ') + 1) + ".INX";
}

void BuildShowFileNames() {
    ShowState& s = show_state();
    const CurrentShow& show = current_show();
    // Entry 0 is unused: entries 1 to 3 name the objects and 4 to 9 the music, so music k = 0
    // comes from 1 + 3 + 0 = 4.
    for (int k = 0; k < tray::kAnimations; ++k)
        s.ObjectNames[size_t(k)] = TrayFileName(show.IntermissionNames[size_t(1 + k)], ".DRA");
    for (int k = 0; k < tray::kMusics; ++k)
        s.MusicNames[size_t(k)] =
            MusicFileName(show.IntermissionNames[size_t(1 + tray::kAnimations + k)]);
}

// An object file that is missing or that the reader refuses gives an empty
// image, which the intermission cannot draw: its glide is left out.
void LoadIntermissionObjects() {
    ShowState& s = show_state();
    for (size_t k = 0; k < s.IntermissionObjects.size(); ++k) {
        const drawing::ObjectFileLoad file =
            drawing::LoadObjectFile(platform::pc().dos(), s.ObjectNames[k]);
        const drawing::ObjectImageRead read = drawing::ReadObjectImage(file.text);
        s.IntermissionObjects[k] = read.image;
        // Only the second object's file supplies the tag.
        if (k == 1) s.ObjectTag = read.image.tag;
    }
}

}  // namespace lanterna
