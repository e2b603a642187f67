// The editor's frame and the labels on it: DrawFrame, ShowRowCol,
// ShowPageNumber, PollLockStates with the lock labels, ShowStorageMark.
#include <string>

#include "components/toolkit.h"
#include "editors/editor.h"
#include "platform/basic/basic_screen.h"
#include "platform/machine/machine.h"

namespace lanterna::editor {

namespace {

using components::PRINTAT;

// Box-drawing characters as single bytes of code page 437.
constexpr char kLeftTab = '\xB5', kRightTab = '\xC6', kRule = '\xCD';

// "╡" + width blanks + "╞".
std::string Tab(int width) { return kLeftTab + std::string(size_t(width), ' ') + kRightTab; }

// A number in `digits` digits with leading zeros.
std::string Digits(int n, int digits) {
    // Pads but does not cut: 7 in three digits gives "007", while 1000 stays "1000".
    std::string text = std::to_string(n);
    if (int(text.size()) < digits) text.insert(0, size_t(digits - int(text.size())), '0');
    return text;
}

// A lock label of the bottom frame row; a rule of its width stands in its
// place while its toggle is off.
struct LockLabel {
    int column;
    const char* text;
};
// The labels share the bottom row with the row, column and page labels, so a longer text or a
// moved column can overlap a neighbour: Insert covers 21 to 28, Caps Lock 30 to 40, Num Lock 42 to
// 51, Scroll Lock 53 to 65, and the page label starts at 67.
constexpr LockLabel kInsertLabel{21, "[Insert]"}, kCapsLabel{30, "[Caps Lock]"},
    kNumLabel{42, "[Num Lock]"}, kScrollLabel{53, "[Scroll Lock]"};

}  // namespace

void Editor::DrawFrame() {
    const int top = window.Top, bottom = window.Bottom;
    platform::screen_color(-1, -1, 1);
    // The box is drawn first because the tabs and labels are laid over its border. Their rows
    // follow the window, but their columns are fixed.
    components::DRAWBOX(EditAttr, 2, kFrameAttr, 0, top, window.Left, bottom, window.Right);
    // A tab is two columns wider than its blanks: this one covers 61 to 78, and the 16 characters
    // of the help text fill 62 to 77.
    PRINTAT(Tab(16), 0, top, 61, kFrameAttr);
    PRINTAT(" Help = Alt + H ", 0, top, 62, kHintAttr);
    PRINTAT(Tab(10), 0, top, 3, kFrameAttr);
    PRINTAT(FileName, 0, top, 5, kHintAttr);
    if (EditMode == kScreenObject) {
        PRINTAT(Tab(13), 0, top, 34, kFrameAttr);
        PRINTAT(" Make Object ", 0, top, 35, kLabelAttr);
        PRINTAT("[Esc = view]", 0, bottom, 67, kLabelAttr);
    } else {
        PRINTAT(Tab(12), 0, top, 34, kFrameAttr);
        PRINTAT(EditMode == kIndexPages ? " Edit Index " : " Make Music ", 0, top, 35, kLabelAttr);
        ShowPageNumber();
    }
}

void Editor::ShowRowCol() {
    // Counts from the first text row, which lies just below the frame: Top + 1 shows as 01.
    // Likewise screen column 2 shows as 01.
    PRINTAT("[Row " + Digits(cursor.Row - window.Top, 2) + "]", 0, window.Bottom, 3, kLabelAttr);
    PRINTAT("[Col " + Digits(cursor.Column - 1, 2) + "]", 0, window.Bottom, 12, kLabelAttr);
}

void Editor::ShowPageNumber() {
    // In object mode this place on the bottom row holds the Esc hint.
    if (EditMode == kScreenObject) return;
    const std::string unit = EditMode == kIndexPages ? "[Screen " : "[Voice: ";
    PRINTAT(unit + Digits(pages.CurrentPage, 3) + "]", 0, window.Bottom, 67, kLabelAttr);
}

// The arguments choose which labels to redraw, while the text or rule shown comes from `locks`, so
// `locks` must be up to date before the call.
void Editor::ShowLockLabels(bool insert, bool caps, bool num, bool scroll) {
    auto show = [this](const LockLabel& label, bool on) {
        const std::string text = label.text;
        if (on)
            PRINTAT(text, 0, window.Bottom, label.column, kLabelAttr);
        else
            PRINTAT(std::string(text.size(), kRule), 0, window.Bottom, label.column, kFrameAttr);
    };
    if (insert) show(kInsertLabel, locks.InsertOn);
    if (caps) show(kCapsLabel, locks.CapsOn);
    if (num) show(kNumLabel, locks.NumOn);
    if (scroll) show(kScrollLabel, locks.ScrollOn);
}

void Editor::PollLockStates() {
    int insert = 0, caps = 0, num = 0, scroll = 0, alt = 0, ctrl = 0, leftShift = 0, rightShift = 0;
    components::KEYSTATE(insert, caps, num, scroll, alt, ctrl, leftShift, rightShift);
    // The cursor is set only when it differs, so an idle editor does not
    // make the screen present again.
    const platform::Cursor& shown = platform::pc().cursor();
    const int start = insert ? 4 : 0;
    if (!shown.visible || (shown.start & 0x1F) != start || shown.stop != 7)
        platform::screen_locate(-1, -1, 1, start, 7);
    // The toggles are saved before KEYHELD reuses the same variables for the keys being held down.
    locks.InsertOn = insert != 0;
    locks.CapsOn = caps != 0;
    locks.NumOn = num != 0;
    locks.ScrollOn = scroll != 0;
    locks.ShiftHeld = leftShift != 0 || rightShift != 0;
    components::KEYHELD(insert, caps, num, scroll, alt, ctrl, leftShift, rightShift);
    // Labels are redrawn while one of the four lock keys is down, so other turns of the loop leave
    // the bottom row alone.
    if (insert || caps || num || scroll) ShowLockLabels(insert, caps, num, scroll);
}

void Editor::ShowStorageMark() {
    // Both forms are nine characters long, so the rule covers the old mark completely.
    const std::string mark = storage.Stored ? "{Storage}" : std::string(9, kRule);
    const int attr = storage.Stored ? kLabelAttr : kFrameAttr;
    PRINTAT(mark, 0, window.Top, 19, attr);
    PRINTAT(mark, 0, window.Top, 50, attr);
    // Records what is on the screen, so that a later change of Stored can be noticed by comparing
    // the two.
    storage.ShownStored = storage.Stored;
}

}  // namespace lanterna::editor
