// CloseDocument (Esc): the page stored, trailing blank pages dropped, the
// save question, the document written through TEMPTEMP.TMP, the object
// text handed back, and the editor's files closed.
#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "app/menu.h"
#include "app/notice.h"
#include "components/basic.h"
#include "components/disk.h"
#include "components/keys.h"
#include "components/services.h"
#include "components/toolkit.h"
#include "editors/editor.h"
#include "editors/editor_files.h"
#include "platform/disk/dos.h"
#include "platform/machine/machine.h"
#include "show_files/show_files.h"

namespace lanterna::editor {

namespace {

using Dos = platform::Dos;

constexpr int kQuestionAttr = 79;
constexpr int kVoices = 3;

// A record without what follows its first NUL holds blanks only.
bool BlankRecord(std::string record) {
    const size_t nul = record.find('\0');
    if (nul != std::string::npos) record.resize(nul);
    return record.find_first_not_of(' ') == std::string::npos;
}

// The new document, written whole under the save file's name: index
// pages are work-file records 1 to pages, in order; music is per voice its
// rows that are not blank, without their trailing blanks, then an empty
// line, on the open save channel.
int WriteSaveFile(int mode, int pages) {
    Dos& dos = platform::pc().dos();
    int result = 0;
    std::string record;
    const int records = mode == kIndexPages ? pages : kVoices;
    for (int n = 1; n <= records && result == 0; ++n) {
        result = dos.get_record(kWorkChannel, n, record);
        if (mode == kIndexPages) {
            if (result == 0) result = dos.print_text(kSaveChannel, record);
            continue;
        }
        for (int piece = 0; piece < kPageRecordSize / kRowWidth && result == 0; ++piece) {
            std::string line = record.substr(size_t(piece * kRowWidth), kRowWidth);
            line.erase(line.find_last_not_of(' ') + 1);
            if (!line.empty()) result = dos.print_line(kSaveChannel, line);
        }
        if (result == 0) result = dos.print_line(kSaveChannel, "");
    }
    return result;
}

}  // namespace

void Editor::CloseDocument() {
    Leaving = true;
    Dos& dos = platform::pc().dos();
    // What the user sees, to come back to should the save fail.
    std::array<uint8_t, UndoSnapshot::kScreenBytes> screen{};
    components::MEMCOPY(ScreenSeg, 0, int(screen.size()), kProgramData, 0,
                        std::span<uint8_t>(screen));
    const Pages shown = pages;
    const Cursor at = cursor;
    const int stored = StorePage(pages.CurrentPage);
    pages.PagesInUse = std::max(pages.PagesInUse, pages.CurrentPage);
    if (stored != 0) DiskNotice(files.WorkFile, stored, true);
    if (EditMode != kIndexPages) RewrapPage();

    if (EditMode != kScreenObject && stored == 0) {
        if (EditMode == kIndexPages) files.DocumentEmpty = dos.lof(kDocumentChannel) == 0;
        if (EditMode == kMusic) LoadPage(1);
        std::string record;
        while (pages.PagesInUse > 0) {
            dos.get_record(kWorkChannel, pages.PagesInUse, record);
            if (!BlankRecord(record)) break;
            --pages.PagesInUse;
        }
        if (EditMode == kMusic) pages.CurrentPage = 1;
        ShowPageNumber();
        if (pages.PagesInUse > 0 && SaveQuestion() && !SaveDocument() &&
            !platform::pc().quit_requested()) {
            // The edits stay: the editor comes back as it was, so that the
            // user may free the way and save again, or leave with Esc, N.
            components::MEMCOPY(kProgramData, 0, int(screen.size()), ScreenSeg, 0,
                                std::span<uint8_t>(screen));
            pages = shown;
            cursor = at;
            ReadBackRows();
            ShowPageNumber();
            ShowRowCol();
            PlaceCursor();
            ShowCursor(true);
            Leaving = false;
            return;
        }
    }

    if (EditMode == kScreenObject) {
        ReadBackRows();
        ObjectText = buffer.Joined();
    }
    EndFiles();
}

bool Editor::SaveQuestion() { return Question("", "Do you wish to save your edits [Y/N]?"); }

// "Y" or Enter: true; "N" or Esc (or the host ending the program): false.
bool Editor::Question(const std::string& first, const std::string& second) {
    ShowCursor(false);
    components::DRAWBOX(kQuestionAttr, 2, kQuestionAttr, 0, window.Top + 2, 20, window.Top + 6, 60);
    if (!first.empty()) components::PRINTAT(first, 0, window.Top + 3, 22, kQuestionAttr);
    components::PRINTAT(second, 0, window.Top + 4, 22, kQuestionAttr);
    for (;;) {
        const std::string key = NextMenuKey();
        if (key == "Y" || key == components::keys::Enter) return true;
        if (key == "N" || key == components::keys::Esc || key.empty()) return false;
    }
}

// The document is written whole as TEMPTEMP.TMP would be (beside it, under
// a hidden name) and then takes the old one's place in one step, so that at
// every moment the old document or the new one is there whole. A save that
// fails says which file and why, over the editor's screen; false then.
bool Editor::SaveDocument() {
    Dos& dos = platform::pc().dos();
    int result = dos.open_channel(kSaveChannel, kSaveFile, Dos::Mode::output);
    if (result == 0) result = WriteSaveFile(EditMode, pages.PagesInUse);
    if (result != 0) {
        if (dos.channel_open(kSaveChannel)) dos.abandon_channel(kSaveChannel);
    } else {
        result = dos.close_channel_as(kSaveChannel, files.DocumentFile);
    }
    if (result != 0) {
        // The old document stays open, as the editor found it.
        FileNotice(files.DocumentFile, result, true);
        return false;
    }
    if (files.DocumentOpen) {
        dos.close_channel(kDocumentChannel);  // the old document's, now replaced
        files.DocumentOpen = false;
    }
    files.DocumentEmpty = false;
    dos.unmark_scratch(files.DocumentFile);
    // Edits taken back from a save file that never took its place are in.
    if (files.FromSaveFile) dos.delete_file(kSaveFile);
    files.FromSaveFile = false;
    return true;
}

}  // namespace lanterna::editor
