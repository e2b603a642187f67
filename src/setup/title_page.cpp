/*
 * Edits the title, producer and date of the current show's ".TIT" record on one full-screen form.
 * The values come from ReadShowTray into local strings, and a Field ties each string to its screen
 * box and its place in the record. An edit goes through SetTrayText into the record at once, but
 * WriteTrayRecord is called only on Enter in the date field. Esc and a quit request close the
 * record instead.
 */
#include "app/input_field.h"
#include "app/notice.h"
#include "components/keys.h"
#include "components/toolkit.h"
#include "platform/basic/basic_screen.h"
#include "platform/machine/machine.h"
#include "setup/setup_menu.h"
#include "setup/setup_menu_actions.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"

namespace lanterna {

namespace keys = components::keys;

namespace {

constexpr int kTitleWidth = 70, kProducerWidth = 70, kDateWidth = 18;

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    // An all-blank text must leave here, since the subtraction below needs a real position. "  Ab
    // " has its first non-blank at 2 and its last at 3, which gives 2 characters.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string WithoutLeadingBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// The value without outer blanks, filled up with "_" to the field's width.
std::string Template(const std::string& value, int width) {
    std::string text = Trimmed(value);
    // The size test comes first because the unsigned subtraction would wrap for a longer value.
    // Such a value is returned uncut.
    if (int(text.size()) < width) text += std::string(size_t(width) - text.size(), '_');
    return text;
}

// The value pointer refers to a local string of TitlePageEditor, so a Field must not outlive that
// call.
struct Field {
    std::string* value;
    int width;
    int row, column;
    int offset, recordWidth;  // where it goes in the tray record
};

void DrawTitleScreen() {
    using components::DRAWBOX;
    using components::PRINTAT;
    platform::screen_color(7, 0, 8);
    DRAWBOX(7, 2, 15, 0, 1, 1, 25, 80);
    PRINTAT("-=> Title of Show <=-", 0, 2, 30, 15);
    // The rule is 1 + 78 + 1 = 80 characters, so its end pieces join the frame in columns 1 and
    // 80.
    const std::string rule = std::string(1, char(204)) + std::string(78, char(205)) + char(185);
    for (int row : {7, 13, 19}) PRINTAT(rule, 0, row, 1, 15);
    PRINTAT("-=> Producer of Show <=-", 0, 8, 28, 15);
    PRINTAT("-=> Production Date <=-", 0, 14, 29, 15);
    DRAWBOX(31, 2, 15, 0, 19, 1, 25, 80);
    PRINTAT(std::string("Use ") + char(25) + " or [Enter] to go down one box; " + char(24) +
                " to go up one box.",
            0, 21, 13, 31);
    PRINTAT("Use [Enter] from the last box to record your edits.", 0, 22, 16, 31);
    PRINTAT("Use [Esc] to abort and go back to Setup Menu.", 0, 23, 19, 31);
}

}  // namespace

// Three fields edited in turn: Up goes back a field, Enter in the date field
// writes the record, Esc in any field ends without writing. A field left
// empty keeps its value.
void TitlePageEditor() {
    std::string title, producer, date;
    if (ReadShowTray(title, producer, date) != 0) return;
    const std::string trayFile = current_show().ShowName + ".TIT";
    DrawTitleScreen();
    Field fields[3] = {
        {&title, kTitleWidth, 4, 5, tray::kTitle, tray::kTitleWidth},
        {&producer, kProducerWidth, 10, 5, tray::kProducer, tray::kProducerWidth},
        {&date, kDateWidth, 16, 32, tray::kDate, tray::kDateWidth},
    };
    // The title field is left out because the first pass of the loop draws it.
    for (int i : {1, 2})
        components::PRINTAT(Template(*fields[i].value, fields[i].width), 0, fields[i].row,
                            fields[i].column, 13);
    int current = 0;
    for (;;) {
        Field& f = fields[current];
        // Built anew on each pass, so a field entered again shows the value stored last.
        const std::string templ = Template(*f.value, f.width);
        components::PRINTAT(templ, 0, f.row, f.column, 13);
        std::string result;
        int scan = 0, character = 0;
        InputField(templ, result, f.row, f.column, 14, scan, character);
        // Tested before the result is used, so input cut short by a quit request is not stored.
        if (platform::pc().quit_requested()) {
            CloseTrayRecord();
            return;
        }
        // Up in the title field starts that field afresh.
        if (current == 0 && scan == keys::kUpScan) continue;
        if (!result.empty()) {
            *f.value = WithoutLeadingBlanks(result);
            // The record has to be changed here, as WriteTrayRecord is given no values of its own.
            SetTrayText(f.offset, f.recordWidth, *f.value);
        } else if (character == keys::kEscChar) {
            CloseTrayRecord();
            return;
        }
        if (current == 0) {
            current = 1;
        } else if (current == 1) {
            current = scan == keys::kUpScan ? 0 : 2;
        } else if (scan == keys::kUpScan) {
            // With a key other than Up or Enter the date field stays current and is edited again.
            current = 1;
        } else if (character == keys::kEnterChar) {
            const int written = WriteTrayRecord();
            if (written != 0) DiskNotice(trayFile, written, true);
            return;
        }
    }
}

}  // namespace lanterna
