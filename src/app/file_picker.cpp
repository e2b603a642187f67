/*
 * Lets the user choose a file from a sorted list, or type a name, and gives back names without
 * extension. The list lives in the shared arrays of startup(), with names from index 1 and their
 * count in CountList[0]. FilePicker sizes these arrays before GETDIR fills them, then shortens,
 * sorts and copies the names before PICKBOX shows them.
 */
#include "app/file_picker.h"

#include <algorithm>
#include <vector>

#include "app/input_field.h"
#include "app/startup_facts.h"
#include "components/pickbox.h"
#include "components/services.h"
#include "components/toolkit.h"
#include "platform/machine/machine.h"

namespace lanterna {

using components::DRAWBOX;
using components::PRINTAT;

namespace {

std::string title_of(int kind) {
    switch (kind) {
    case kPickSlideTray: return " Select a File Name for the Slide Tray ";
    case kPickMusicFile: return " Select a Music File to Edit ";
    case kPickScreenObject: return " Select a Screen Object File to Edit ";
    default: return "";
    }
}

// Bit 5 of the cursor's start line turns it off on PC text hardware; the other bits are kept.
void hide_cursor() {
    platform::Machine& m = platform::pc();
    const platform::Cursor& c = m.cursor();
    m.set_cursor_shape(uint8_t(c.start | 0x20), c.stop);
}

void draw_dialog(int kind) {
    const std::string title = title_of(kind);
    const int length = int(title.size());
    // Centres the title: 29 characters start at column 26 and end at 54, with the box edges at 25
    // and 55.
    const int c = 40 - length / 2;
    DRAWBOX(0, 2, 11, 0, 7, c - 1, 9, c + length);
    PRINTAT(title, 0, 8, c, 15);
    DRAWBOX(7, 1, 0, 0, 2, 11, 5, 73);  // the help box's shadow
    DRAWBOX(7, 1, 13, 0, 1, 9, 4, 71);
    PRINTAT("\xD5" + std::string(61, '\xCD') + "\xB8", 0, 1, 9, 13);
    PRINTAT(std::string(" Use -") + '\x10' + " " + '\x18' + " " + '\x11' + "- " + '\x19' +
                " [PgUp] [PgDn] [Home] [End] to move highlight.",
            0, 2, 10, 15);
    PRINTAT("   Press [Enter] to select.    Press [Esc] to cancel.  ", 0, 3, 13, 15);
}

// "TALK.MUS" becomes "TALK ": the base name and one blank.
void drop_extension(std::string& name) {
    // The first dot counts, so "A.B.C" becomes "A "; a name without a dot is left alone.
    const size_t dot = name.find('.');
    if (dot != std::string::npos) name = name.substr(0, dot) + " ";
}

// ListSpace is made at start-up; a picker called before that makes it.
void ensure_list_space(StartupFacts& s) {
    // The arrays only grow, so entries already there survive.
    if (s.NameList.size() < size_t(kListEntries)) s.NameList.resize(kListEntries);
    if (s.ShowList.size() < size_t(kListEntries)) s.ShowList.resize(kListEntries);
    if (s.CountList.size() < size_t(kListEntries)) s.CountList.resize(kListEntries, 0);
    if (s.MarkList.size() < size_t(kListEntries)) s.MarkList.resize(kListEntries, 0);
}

}  // namespace

// The kind only picks the title. On return, key 13 comes with a name; any other key comes with an
// empty result.
void FilePicker(const std::string& pattern, const int& kind, std::string& result, int& key) {
    StartupFacts& start = startup();
    ensure_list_space(start);
    hide_cursor();
    DrawPickerBackground();

    int count = 0;
    int found = 0;
    components::GETDIR(start.NameList, pattern, 39, 0, count, found);
    // With no match the caller gets 27, the Esc code, just as for a cancelled choice.
    if (count == 0) {
        PRINTAT("No files are available for selection.", 0, 14, 22, 15);
        components::WAITSECS(2);
        result.clear();
        key = 27;
        return;
    }
    for (int i = 0; i <= count; ++i) drop_extension(start.NameList[size_t(i)]);
    // Sorting after the extensions are gone orders by base name, and slot 0 stays out of it.
    std::sort(start.NameList.begin() + 1, start.NameList.begin() + 1 + count);
    std::copy(start.NameList.begin() + 1, start.NameList.begin() + 1 + count,
              start.ShowList.begin() + 1);

    draw_dialog(kind);
    start.CountList[0] = count;

    // B800 is the colour text segment. Attribute 110 is 6 * 16 + 14, yellow on brown; elsewhere 15
    // and 112 give bright and reverse video.
    const bool colour = start.ScreenSegment == 0xB800;
    const int frameAttr = colour ? 110 : 15;
    const int barAttr = colour ? 49 : 112;
    int selection = 1;
    int scan = 0;
    int code = 0;
    std::string hotKeys(1, '\x1b');
    components::PICKBOX(0, start.ScreenSegment, 0, 10, 13, 19, 67, selection, 7, 2, frameAttr,
                        barAttr, barAttr, scan, code, hotKeys, start.CountList, start.ShowList,
                        start.MarkList);
    key = code;
    if (code == 13) {
        // NameList holds the same order as the list shown, so the selection indexes it directly;
        // the blank added by drop_extension is then stripped.
        result = start.NameList[size_t(selection)];
        while (!result.empty() && result.back() == ' ') result.pop_back();
    } else {
        result.clear();
    }
}

std::string AskForFileName() {
    using components::PRINTAT;
    // Blanks columns 14 to 65 only, leaving the frame at columns 13 and 67 standing.
    for (int row = 11; row <= 18; ++row) PRINTAT(std::string(52, ' '), 0, row, 14, 7);
    PRINTAT("Please type a file name.    Press [Esc] to abort.", 0, 13, 16, 13);
    // The label is 12 characters long, so from column 30 the underscores begin at 42, where
    // InputField starts.
    PRINTAT("File name:  " + std::string(8, '_'), 0, 15, 30, 15);
    std::string name;
    int scan = 0, character = 0;
    InputField(std::string(8, '_'), name, 15, 42, 14, scan, character);
    return name;
}

// Works on its own copy; "TALK .MUS" gives "TALK" and ".MUS" gives an empty name.
std::string FileBaseName(std::string name) {
    const size_t dot = name.find('.');
    if (dot != std::string::npos) name.resize(dot);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

}  // namespace lanterna
