/*
 * Shows a tag list of one kind of file and returns the tagged names as one string of fixed-width
 * slots. The directory listing loses its extensions, is sorted and then copied to the list the tag
 * box shows, so one index links a name with its tag. The number of files named in the title is not
 * enforced here; StoreIntermissionNames takes at most as many names as the kind has slots.
 */
#include "setup/intermission_picker.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/file_picker.h"
#include "components/services.h"
#include "components/start_modules.h"
#include "components/tagbox.h"
#include "components/toolkit.h"
#include "platform/machine/machine.h"

namespace lanterna {

using components::DRAWBOX;
using components::PRINTAT;

namespace {

constexpr int kListTop = intermission::kMaxNames;  // lists run 0-240
// 80 columns by 25 rows, two bytes a cell.
constexpr int kSaveBytes = 4000;                   // the whole text page
constexpr int kNameWidth = 8;

struct Kind {
    const char* pattern;
    const char* title;
};

const Kind* kind_of(int kind) {
    static const Kind kAnimation{"*.DRA", " Select 3 Files for Animated Intermission "};
    static const Kind kMusic{"*.Mus", " Select 6 Files for Music during Intermission "};
    if (kind == intermission::kAnimationKind) return &kAnimation;
    if (kind == intermission::kMusicKind) return &kMusic;
    return nullptr;
}

void hide_cursor() {
    platform::Machine& m = platform::pc();
    const platform::Cursor& c = m.cursor();
    // Bit 5 of the start line turns a text cursor off; the other shape bits are kept.
    m.set_cursor_shape(uint8_t(c.start | 0x20), c.stop);
}

void draw_dialog(const std::string& title) {
    const int length = int(title.size());
    // The 42-character animation title starts at column 40 - 21 = 19, and its frame runs from 18
    // to 61.
    const int c = 40 - length / 2;
    DRAWBOX(0, 2, 11, 0, 7, c - 1, 9, c + length);
    PRINTAT(title, 0, 8, c, 15);
    DRAWBOX(7, 1, 0, 0, 2, 8, 5, 76);  // the help box's shadow
    DRAWBOX(7, 1, 13, 0, 1, 6, 4, 74);
    PRINTAT("\xD5" + std::string(67, '\xCD') + "\xB8", 0, 1, 6, 13);
    PRINTAT(std::string(
                "\x18 \x19 -\x10 \x11- keys, PgUp, PgDn, Home and End to move around the files "),
            0, 2, 8, 15);
    PRINTAT("Space bar tags/untags files, [Enter] to process, [Esc] to abort.", 0, 3, 9, 15);
}

// "TALK.MUS" becomes "TALK ": the base name and one blank.
void drop_extension(std::string& name) {
    const size_t dot = name.find('.');
    if (dot != std::string::npos) name = name.substr(0, dot) + " ";
}

// A name without its trailing blanks, cut or padded to one slot's width.
std::string slot_text(const std::string& name) {
    const size_t end = name.find_last_not_of(' ');
    // A name of blanks alone gives 8 blanks, not an empty string.
    std::string text = end == std::string::npos ? std::string() : name.substr(0, end + 1);
    text.resize(kNameWidth, ' ');
    return text;
}

}  // namespace

void IntermissionPicker(std::string& result, const int& kind, int& count, uint16_t& screenSegment) {
    result.clear();
    count = 0;
    const Kind* k = kind_of(kind);
    // An unknown kind returns before the screen is touched, with an empty result and count 0,
    // which stores nothing.
    if (k == nullptr) return;
    hide_cursor();
    DrawPickerBackground();

    // The working lists of this call, indices 0-240.
    std::vector<int> tags(kListTop + 1, 0);
    std::vector<std::string> shown(kListTop + 1);
    std::vector<std::string> found(kListTop + 1);
    std::vector<int> spare(1, 0);
    std::vector<uint8_t> saveArea(kSaveBytes, 0);

    const std::string title = k->title;
    draw_dialog(title);

    int n = 0;
    int disk = 0;
    components::GETDIR(found, k->pattern, 39, 0, n, disk);
    if (n == 0) {
        PRINTAT("No files are available for selection.", 0, 14, 22, 15);
        components::WAITSECS(2);
        return;
    }
    for (int i = 0; i <= n; ++i) drop_extension(found[size_t(i)]);
    // Sorted after the extensions are gone, so the order goes by base name. The names occupy 1 to
    // n; index 0 takes no part.
    std::sort(found.begin() + 1, found.begin() + 1 + n);
    std::copy(found.begin() + 1, found.begin() + 1 + n, shown.begin() + 1);

    int segment = screenSegment;
    int blockStart = 0, blockStop = 0, halfStart = 0, halfStop = 0;
    components::TBINIT(segment, blockStart, blockStop, halfStart, halfStop);
    screenSegment = uint16_t(segment);

    // 0xB800 is the colour text page; any other segment gets monochrome attributes, with 112 as
    // reverse video.
    const bool colour = screenSegment == 0xB800;
    const int frameAttr = colour ? 110 : 15;
    const int textAttr = 7;
    const int tagAttr = colour ? 111 : 112;
    const int barAttr = colour ? 49 : 112;

    tags[0] = n;
    const int save = -1;  // the save area above
    const int screen = screenSegment;
    int selection = 1;
    int scan = 0;
    int key = 0;
    std::string hotKeys = "\x1b\r";
    components::TAGBOX(save, screen, 0, 10, 13, 19, 67, selection, textAttr, 2, frameAttr, tagAttr,
                       barAttr, scan, key, hotKeys, tags, shown, spare, saveArea);

    // Esc is the first of hotKeys. Returning before the loop keeps result empty, which tells a
    // cancel from 27 tagged names.
    if (selection == 1) {  // Esc
        count = intermission::kCancelled;
        return;
    }
    for (int i = 1; i <= n; ++i) {
        // Untagged names leave no gap: tags on 2 and 5 fill the first 16 characters of result.
        if (tags[size_t(i)] == 0) continue;
        result += slot_text(shown[size_t(i)]);
        ++count;
    }
}

}  // namespace lanterna
