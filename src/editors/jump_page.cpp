// JumpPage (Ctrl+J): the page on the screen is stored and another one, or a
// new one beyond the last, is shown.
#include <algorithm>
#include <string>

#include "app/input_field.h"
#include "app/two_tone_beep.h"
#include "components/toolkit.h"
#include "editors/editor.h"
#include "platform/basic/basic_text.h"
#include "platform/machine/machine.h"

namespace lanterna::editor {

namespace {

constexpr int kEscChar = 27;

// The rows from the top down to the first with text, cut at a NUL (left by
// a record that was never written) and padded with blanks again.
void CutAtNul(PageBuffer& buffer) {
    for (int row = buffer.FirstRow; row <= buffer.LastRow; ++row) {
        const std::string& text = buffer.TextRows[size_t(row)];
        const size_t nul = text.find('\0');
        if (nul != std::string::npos)
            buffer.TextRows[size_t(row)] = text.substr(0, nul) + std::string(kRowWidth - nul, ' ');
        if (!buffer.Blank(row)) break;
    }
}

// The question of the page to jump to, asked again until the reply is in
// 1 .. last; false when it was left with Esc.
bool AskForPage(const Editor& e, int last, double& reply) {
    const std::string field(std::to_string(e.pages.PagesInUse + 1).size(), '_');
    const std::string question =
        "Jump to which " + e.pages.PageUnit + ", 1 to " + std::to_string(last) + "? " + field;
    const int half = int(question.size()) / 2;
    const int row = e.window.Top + 4;
    const int column = (42 + half) - int(field.size()) - (e.pages.PageUnit == "Voice" ? 2 : 1);
    components::DRAWBOX(kMarkAttr, 2, kMarkAttr, 0, e.window.Top + 3, 38 - half, e.window.Top + 5,
                        42 + half);
    for (;;) {
        components::PRINTAT(question, 0, row, 40 - half, kMarkAttr);
        std::string text;
        int scan = 0, character = 0;
        InputField(field, text, row, column, e.EditAttr, scan, character);
        if (character == kEscChar || platform::pc().quit_requested()) return false;
        reply = platform::basic::val(text);
        if (reply >= 1 && reply <= last) return true;
        TwoToneBeep();
    }
}

}  // namespace

void Editor::JumpPage() {
    const bool available =
        EditMode == kIndexPages || (EditMode == kMusic && pages.CurrentPage <= 3);
    if (!available) {
        ShowCursor(true);
        return;
    }
    if (EditMode == kMusic) {
        RewrapPage();
        CursorAfterText();
    }
    TakeSnapshot();
    CutAtNul(buffer);
    pages.PagesInUse = std::max(pages.PagesInUse, pages.CurrentPage);
    snapshot.UndoPage = pages.CurrentPage;
    snapshot.UndoPagesInUse = pages.PagesInUse;

    if (pages.PagesInUse == 1) {
        // A document of one page grows by one without a question.
        if (const int stored = StorePage(pages.CurrentPage); stored != 0) {
            FileNotice(files.WorkFile, stored);
        } else {
            pages.CurrentPage = 2;
            pages.PagesInUse = 2;
            ClearPage();
        }
    } else {
        const int last = EditMode == kIndexPages ? pages.PagesInUse + 1 : 3;
        double reply = 0;
        const bool jump = AskForPage(*this, last, reply);
        // A page that cannot be stored is not left: it would be lost.
        const int stored = jump ? StorePage(pages.CurrentPage) : 0;
        if (stored != 0) FileNotice(files.WorkFile, stored);
        if (!jump || stored != 0) {
            RedrawRows(FirstRow());
        } else {
            pages.CurrentPage = platform::basic::cint(reply);
            ClearPage();
            if (pages.CurrentPage <= pages.PagesInUse) LoadPage(pages.CurrentPage);
            if (pages.CurrentPage == last) pages.PagesInUse = last;
            CursorAfterText();
        }
    }
    ShowPageNumber();
    ShowCursor(true);
}

}  // namespace lanterna::editor
