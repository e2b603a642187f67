// OpenDocument: the work file opened and the document loaded into it, per
// mode: an index file's records, a music file's three voices, or the
// object text laid out on the page.
#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <span>
#include <string>

#include "app/notice.h"
#include "components/basic.h"
#include "components/services.h"
#include "components/toolkit.h"
#include "editors/editor.h"
#include "platform/disk/dos.h"
#include "platform/disk/leftovers.h"
#include "platform/machine/machine.h"
#include "show_files/show_files.h"

namespace lanterna::editor {

namespace {

using Dos = platform::Dos;

constexpr int kVoices = 3;

// Every run of two or more blanks becomes one blank.
std::string CollapseBlanks(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return out;
}

// A line that starts the second or third voice.
bool StartsVoice(const std::string& line) {
    std::string start = line.substr(0, 2);
    for (char& c : start) c = char(std::toupper(static_cast<unsigned char>(c)));
    return start == "V2" || start == "V3";
}

}  // namespace

bool Editor::OpenDocument() {
    Dos& dos = platform::pc().dos();
    int result = dos.open_channel(kWorkChannel, files.WorkFile, Dos::Mode::random, kPageRecordSize);
    if (result != 0) {
        DiskNotice(files.WorkFile, result, true);
        return false;
    }
    files.WorkOpen = true;
    dos.mark_scratch(files.WorkFile);

    if (EditMode == kIndexPages) {
        result = dos.open_channel(kDocumentChannel, files.DocumentFile, Dos::Mode::random,
                                  kPageRecordSize);
        if (result != 0) {
            DiskNotice(files.DocumentFile, result, true);
            return false;
        }
        files.DocumentOpen = true;
        // An empty index (one the editor has just made) goes with the editor.
        if (dos.lof(kDocumentChannel) == 0) dos.mark_scratch(files.DocumentFile);
        int from = kDocumentChannel;
        if (OfferSaveFile()) {
            from = kSaveChannel;
            result = dos.open_channel(from, kSaveFile, Dos::Mode::random, kPageRecordSize);
        }
        pages.DocRecords = result == 0 ? int(dos.lof(from) / kPageRecordSize) : 0;
        std::string record;
        for (int n = 1; n <= pages.DocRecords && result == 0; ++n) {
            result = dos.get_record(from, n, record);
            if (result == 0) result = dos.put_record(kWorkChannel, n, std::string_view(record));
        }
        if (from == kSaveChannel && dos.channel_open(from)) dos.close_channel(from);
        if (result != 0) {
            DiskNotice(files.WorkFile, result, true);
            return false;
        }
        if (pages.DocRecords > 0) LoadPage(1);
    } else if (EditMode == kMusic) {
        for (int n = 1; n <= kVoices && result == 0; ++n) {
            ClearPage();
            result = StorePage(n);
        }
        if (result != 0) {
            DiskNotice(files.WorkFile, result, true);
            return false;
        }
        pages.DocRecords = kVoices;
        const bool taken = OfferSaveFile();
        if (taken || components::EXIST(files.DocumentFile) == components::TRUE) {
            if (!ReadMusic(taken ? kSaveFile : files.DocumentFile)) return false;
            LoadPage(1);
            CursorAfterText();
        } else {
            // A new document: each voice page starts with its label.
            for (int n = 1; n <= kVoices; ++n) {
                ClearPage();
                components::PRINTAT(std::string(1, 'V').append(std::to_string(n)), 0, FirstRow(),
                                    kFirstColumn, EditAttr);
                ReadBackRows();
                StorePage(n);
            }
            LoadPage(1);
            cursor = {FirstRow(), 5};
            PlaceCursor();
        }
    } else {
        std::string text = ObjectText;
        LayOut(text);
        CursorAfterText();
    }
    pages.PagesInUse = std::max(pages.CurrentPage, pages.DocRecords);
    TakeSnapshot();
    ShowRowCol();
    return true;
}

bool Editor::OfferSaveFile() {
    platform::Dos& dos = platform::pc().dos();
    const std::optional<std::string> host = dos.host_name(kSaveFile);
    if (!host || !platform::unheld(*host)) return false;
    std::array<uint8_t, UndoSnapshot::kScreenBytes> screen{};
    components::MEMCOPY(ScreenSeg, 0, int(screen.size()), kProgramData, 0,
                        std::span<uint8_t>(screen));
    files.FromSaveFile = Question("Edits not saved are in " + kSaveFile + ".",
                                  "Take them for " + files.DocumentFile + " [Y/N]?");
    components::MEMCOPY(kProgramData, 0, int(screen.size()), ScreenSeg, 0,
                        std::span<uint8_t>(screen));
    ShowCursor(true);
    return files.FromSaveFile;
}

// The music file's lines joined per voice, each voice laid out on the page
// and stored in its record; a line starting with V2 or V3 begins the next.
bool Editor::ReadMusic(const std::string& file) {
    Dos& dos = platform::pc().dos();
    int read = dos.open_channel(kDocumentChannel, file, Dos::Mode::input);
    int stored = 0;
    std::string voice, line;
    int n = 1;
    while (read == 0 && stored == 0 && !dos.eof(kDocumentChannel)) {
        read = dos.line_input(kDocumentChannel, line);
        if (read != 0) break;
        if (StartsVoice(line)) {
            voice = CollapseBlanks(voice);
            LayOut(voice);
            ReadBackRows();
            stored = StorePage(n++);
            ClearPage();
            voice.clear();
        }
        voice += line;
    }
    if (dos.channel_open(kDocumentChannel)) dos.close_channel(kDocumentChannel);
    if (read == 0 && stored == 0) {
        // The last voice keeps its runs of blanks.
        LayOut(voice);
        ReadBackRows();
        stored = StorePage(n);
    }
    if (read != 0) DiskNotice(file, read, false);
    if (stored != 0) DiskNotice(files.WorkFile, stored, true);
    return read == 0 && stored == 0;
}

}  // namespace lanterna::editor
