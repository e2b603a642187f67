/*
 * Splits the picker's joined names into 8-character slots and puts each one into the current show
 * and the tray record's text alike, so that both agree. ChooseIntermissionFiles runs the picker
 * and the store for the animations, then for the music, and writes the record once after both. The
 * record must have been read before, since slots left alone keep what it holds.
 */
#include <algorithm>
#include <string>

#include "app/notice.h"
#include "app/startup_facts.h"
#include "setup/intermission_picker.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"

namespace lanterna {

namespace {

// The kind's first slot (IntermissionNames index, record offset) and its
// number of slots.
struct Slots {
    int firstName;
    int firstOffset;
    int size;
};

bool slots_of(int kind, Slots& slots) {
    if (kind == intermission::kAnimationKind) {
        slots = {1, tray::kAnimationNames, tray::kAnimations};
        return true;
    }
    if (kind == intermission::kMusicKind) {
        // Music slots follow the animation slots without a gap: with three of those, the first
        // music name has index 4.
        slots = {1 + tray::kAnimations, tray::kMusicNames, tray::kMusics};
        return true;
    }
    return false;
}

}  // namespace

int StoreIntermissionNames(std::string result, const int& kind, const int& count) {
    Slots slots{};
    if (!slots_of(kind, slots)) return FALSE;
    if (count <= 0) return FALSE;
    if (count == intermission::kCancelled && result.empty()) return FALSE;
    CurrentShow& show = current_show();
    for (int k = 1; k <= slots.size; ++k) {
        std::string name = result.substr(0, std::min<size_t>(result.size(), tray::kNameWidth));
        name.resize(tray::kNameWidth, ' ');
        show.IntermissionNames[size_t(slots.firstName + k - 1)] = name;
        SetTrayText(slots.firstOffset + (k - 1) * tray::kNameWidth, tray::kNameWidth, name);
        result.erase(0, std::min<size_t>(result.size(), tray::kNameWidth));
        // Blanks in front of the next name go too. On an empty or all-blank rest the search gives
        // npos, which min turns into the rest's whole length.
        result.erase(0, std::min(result.size(), result.find_first_not_of(' ')));
        if (k == count) break;
    }
    return TRUE;
}

void ChooseIntermissionFiles() {
    StartupFacts& start = startup();
    CurrentShow& show = current_show();
    bool changed = false;
    for (int kind : {intermission::kAnimationKind, intermission::kMusicKind}) {
        std::string result;
        int count = 0;
        IntermissionPicker(result, kind, count, start.ScreenSegment);
        if (StoreIntermissionNames(result, kind, count) == TRUE) changed = true;
    }
    // The record file is written whole once both choices are made.
    if (!changed) {
        CloseTrayRecord();
        return;
    }
    const int written = WriteTrayRecord();
    if (written != 0) DiskNotice(show.ShowName + ".TIT", written, true);
}

}  // namespace lanterna
