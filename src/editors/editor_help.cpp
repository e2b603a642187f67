// Alt+H: the two help screens over the whole screen, then the editor's
// screen as it was.
#include <span>
#include <string>

#include "components/services.h"
#include "components/toolkit.h"
#include "editors/editor.h"
#include "platform/basic/basic_screen.h"
#include "platform/machine/machine.h"

namespace lanterna::editor {

namespace {

using components::PRINTAT;

// Paints two fixed screens of help text over the whole display and then puts the editor's screen
// back from the undo snapshot. Help takes the snapshot before ShowHelp draws anything, and copies
// the same image back once ShowHelp returns. Between the two screens ShowHelp waits on one
// CharacterReader, which must be the same object for both waits because it carries the unread half
// of an extended key. The text rows come from two tables in which the position of an entry decides
// its row.
constexpr int kHelpAttr = 31, kHelpTitleAttr = 95;

// Each entry fills one screen row, so a description that needs two rows is two entries with a
// blank key part. A hex escape takes in every hex digit after it, so a space or a dash has to
// follow the code.
const char* const kEditFunctions[] = {
    "Enter (Insert On)   Break line at cursor; remainder of line moves down.",
    "                    All other lines move down on the displayed page.",
    "Tab (Insert On)     Pushes all characters in paragraph 4 or 5 columns.",
    "                    If cursor is in column 1, paragraph moves as unit.",
    "Backspace           Erase character to left of cursor; pulls rest of line.",
    "                    If cursor at column 1, lower lines move up one line.",
    "Del (no highlight)  Erase character under cursor; pulls rest of paragraph.",
    "                    If cursor is in column 1, paragraph moves as unit.",
    "Del (block marked)  Erases highlighted block; paragraph is not reformed.",
    "Shift + Del         Erases highlighted block; saves block in storage area.",
    "Ctrl + Home         Erase from cursor location to beginning of line.",
    "Ctrl + End          Erase from cursor location to end of line.",
    "Ctrl + PgUp         Erase from cursor location to top of screen.",
    "Ctrl + PgDn         Erase from cursor location to bottom of screen.",
    "Shift + -\x10          Highlights next character to right as marked block.",
    "Shift + \x19           Highlights all characters on line if block not marked.",
    "                    Subsequent use extends marked area down to next line.",
    "Shift + Ins         If highlighted block not stored - saves block.",
    "                    Else copies highlighted block and clears storage area.",
    "Ctrl + U            Undo the effects of the previous edit function.",
    "Ctrl + J            Jump to another screen page; allows for new screen.",
};
// Entry i stands at row 3 + i, so the 21 entries run from row 3 to row 23, above the bottom edge
// at row 25.
constexpr int kFirstEditRow = 3;
// An index into kEditFunctions as well as the loop's upper bound; it must be raised when a line is
// added before the last one.
constexpr int kJumpLine = 20;  // the last line, for modes 1 and 2 only

const char* const kCursorMovement[] = {
    "Enter (Insert Off)  Moves cursor next line down to beginning of line.",
    "Tab (Insert Off)    Moves cursor 4 or 5 characters spaces to right.",
    "-\x10                  Moves cursor one character to right.",
    "\x11-                  Moves cursor one character to left.",
    "\x18                   Moves cursor up one line.",
    "\x19                   Moves cursor down one line.",
    "Home                Moves cursor to beginning of line.",
    "End                 Moves cursor to right of last character on line.",
    "PgUp                Moves cursor to top of screen; column is unchanged.",
    "PgDn                Moves cursor to bottom of screen; column is unchanged.",
    "Shift + Center      Shift + the number 5 key on the seperate number pad",
    "                    centers cursor to column 39 of the present line.",
};
// The 12 entries take rows 6 to 17.
constexpr int kFirstMovementRow = 6;

// Reads the keyboard one character at a time: an extended key is two
// characters, character 0 and then its scan code for the next read.
class CharacterReader {
public:
    // Returns at once when the last key left a second character, so an extended key struck at the
    // first screen passes the second one too.
    void WaitForOne() {
        if (!pending_.empty()) {
            pending_.clear();
            return;
        }
        // A quit request ends the wait with the key still empty, so that closing the program does
        // not hang on the help.
        std::string key;
        while (key.empty() && !platform::pc().quit_requested()) components::KEYPOLL(key);
        // Two characters such as 0 and 72 leave the 72 pending; an ordinary key leaves nothing.
        if (key.size() > 1) pending_ = key.substr(1);
    }

private:
    std::string pending_;
};

// The result is two columns wider than the given width, which is the length of the title printed
// inside it. Tab(16) at column 32 covers columns 32 to 49, and the title's 16 characters fill 33
// to 48.
std::string Tab(int width) { return '\xB5' + std::string(size_t(width), ' ') + '\xC6'; }

}  // namespace

// Help uses up the single undo level: a Ctrl+U afterwards brings back the screen as it was when
// help was opened, not the state before the last edit.
void Editor::Help() {
    TakeSnapshot();
    ShowHelp();
    components::MEMCOPY(kProgramData, 0, UndoSnapshot::kScreenBytes, ScreenSeg, 0,
                        std::span<uint8_t>(snapshot.Image));
    platform::screen_locate(cursor.Row, cursor.Column);
}

void Editor::ShowHelp() {
    CharacterReader reader;
    platform::screen_color(-1, -1, 4);
    // Hides the cursor while help is shown; the matching call with 1 at the end shows it again.
    platform::screen_locate(-1, -1, 0);
    components::DRAWBOX(kHelpAttr, 2, kHelpAttr, 0, 1, 1, 25, 80);
    PRINTAT(Tab(16), 0, 1, 32, kHelpAttr);
    PRINTAT(" Edit Functions ", 0, 1, 33, kHelpTitleAttr);
    // The Ctrl+J line is left out for screen objects, where the list ends at row 22 instead of 23.
    for (int i = 0; i <= kJumpLine; ++i)
        if (i < kJumpLine || EditMode != kScreenObject)
            PRINTAT(kEditFunctions[i], 0, kFirstEditRow + i, 4, kHelpAttr);
    PRINTAT(Tab(28), 0, 25, 26, kHelpAttr);
    PRINTAT(" Strike any key to continue ", 0, 25, 27, kHelpTitleAttr);
    reader.WaitForOne();

    // Blanks columns 2 to 79 only, so the frame and the note on row 25 stay for the second screen.
    for (int row = 2; row <= 24; ++row) PRINTAT(std::string(78, ' '), 0, row, 2, kHelpAttr);
    // One column wider than the first tab and starting at the same place, so it covers the old one
    // completely.
    PRINTAT(Tab(17), 0, 1, 32, kHelpAttr);
    PRINTAT(" Cursor Movement ", 0, 1, 33, kHelpTitleAttr);
    int row = kFirstMovementRow;
    for (const char* line : kCursorMovement) PRINTAT(line, 0, row++, 4, kHelpAttr);
    reader.WaitForOne();
    platform::screen_locate(-1, -1, 1);
    platform::screen_color(-1, -1, 1);
}

}  // namespace lanterna::editor
