// CloseDocument (Esc): the page stored, trailing blank pages dropped, the
// save question, the document written through TEMPTEMP.TMP, the object
// text handed back, and the editor's files closed.
#include <algorithm>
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

// Index pages: work-file records 1 to pages, in order.
int WriteIndex(int pages) {
    Dos& dos = platform::pc().dos();
    int result = dos.open_channel(kSaveChannel, kSaveFile, Dos::Mode::random, kPageRecordSize);
    std::string record;
    for (int n = 1; n <= pages && result == 0; ++n) {
        result = dos.get_record(kWorkChannel, n, record);
        if (result == 0) result = dos.put_record(kSaveChannel, n, std::string_view(record));
    }
    return result;
}

// Music: per voice, its rows that are not blank without their trailing
// blanks, then an empty line.
int WriteMusic() {
    Dos& dos = platform::pc().dos();
    int result = dos.open_channel(kSaveChannel, kSaveFile, Dos::Mode::output);
    std::string record;
    for (int n = 1; n <= kVoices && result == 0; ++n) {
        result = dos.get_record(kWorkChannel, n, record);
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
        if (pages.PagesInUse > 0 && SaveQuestion()) SaveDocument();
    }

    if (EditMode == kScreenObject) {
        ReadBackRows();
        ObjectText = buffer.Joined();
    }
    EndFiles();
}

// "Y" or Enter: true; "N" or Esc (or the host ending the program): false.
bool Editor::SaveQuestion() {
    ShowCursor(false);
    components::DRAWBOX(kQuestionAttr, 2, kQuestionAttr, 0, window.Top + 2, 20, window.Top + 6, 60);
    components::PRINTAT("Do you wish to save your edits [Y/N]?", 0, window.Top + 4, 22,
                        kQuestionAttr);
    for (;;) {
        const std::string key = NextMenuKey();
        if (key == "Y" || key == components::keys::Enter) return true;
        if (key == "N" || key == components::keys::Esc || key.empty()) return false;
    }
}

// The document is written to TEMPTEMP.TMP and then replaces the old one,
// so a write that fails leaves the old document as it was.
void Editor::SaveDocument() {
    Dos& dos = platform::pc().dos();
    int ignored = 0;
    components::FILEDEL(kSaveFile, ignored);
    int result = EditMode == kIndexPages ? WriteIndex(pages.PagesInUse) : WriteMusic();
    if (dos.channel_open(kSaveChannel)) {
        const int closed = dos.close_channel(kSaveChannel);
        if (result == 0) result = closed;
    }
    // The editor ends after these notices: they stay on its screen.
    if (result != 0) {
        components::FILEDEL(kSaveFile, ignored);
        DiskNotice(files.DocumentFile, result, true);
        return;
    }
    if (files.DocumentOpen) {
        dos.close_channel(kDocumentChannel);
        files.DocumentOpen = false;
    }
    result = ReplaceWithSaveFile(files.DocumentFile);
    if (result == 0) {
        files.DocumentEmpty = false;
    } else if (components::EXIST(kSaveFile) == components::TRUE) {
        // The old document is gone and the new one could not take its name.
        NotReadyNotice("Cannot write " + files.DocumentFile, 24, "Your edits are in " + kSaveFile,
                       24, 3);
        files.DocumentEmpty = false;
    } else {
        DiskNotice(files.DocumentFile, result, true);
    }
}

}  // namespace lanterna::editor
