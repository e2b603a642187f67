// A relocation or deletion carried out under its journal.
#include "show_files/slide_move.h"

#include <string>

#include "components/basic.h"
#include "components/services.h"
#include "platform/disk/dos.h"
#include "platform/machine/machine.h"
#include "show_files/show_files.h"

namespace lanterna {

namespace {

platform::Dos& dos() { return platform::pc().dos(); }

bool Rename(const std::string& from, const std::string& to) {
    return dos().rename_file(from, to) == platform::doserr::ok;
}

bool Exists(const std::string& name) { return components::EXIST(name) == components::TRUE; }

MoveResult Failed(int error, const std::string& file, bool writing) {
    return {.done = false, .error = error, .file = file, .writing = writing};
}

// The record goes back to the old LastSlide once a deletion is undone.
void PutBackRecord(const SlideMove& move) {
    if (move.kind == SlideMove::Kind::remove && move.newLastSlide != move.lastSlide)
        WriteRecordLastSlide(move.tray + ".TIT", move.lastSlide);
}

}  // namespace

bool RunRenames(const SlideMove& move, size_t& done) {
    const size_t n = move.renames.size();
    for (; done < n; ++done) {
        // Before it the names of a relocation are all in place, as they
        // were before the first rename: the journal tells them apart.
        if (done + 1 == n && move.kind == SlideMove::Kind::relocate &&
            (dos().flush_directory() != 0 ||
             dos().add_to_journal("next " + std::to_string(done) + "\n") != 0))
            return false;
        if (!Rename(move.renames[done].first, move.renames[done].second)) return false;
        // How far it got, for the reader (a kill may come between the
        // rename and this line: the names themselves tell).
        dos().add_to_journal("done " + std::to_string(done + 1) + "\n", false);
    }
    return true;
}

void UndoRenames(const SlideMove& move, size_t& done) {
    // A kill while renames go back must not be taken for one before the
    // first or after the last.
    if (done > 0) dos().add_to_journal("undo\n");
    while (done > 0 && Rename(move.renames[done - 1].second, move.renames[done - 1].first)) --done;
}

MoveResult FinishMove(const SlideMove& move, bool staged) {
    const std::string trayFile = move.tray + ".TIT", colourFile = move.tray + ".CLR";
    if (move.kind == SlideMove::Kind::remove && move.newLastSlide != move.lastSlide) {
        if (const int e = WriteRecordLastSlide(trayFile, move.newLastSlide)) {
            if (staged) DropSlideColours();
            return Failed(e, trayFile, true);
        }
    }
    if (move.colours == SlideMove::Colours::rewritten) {
        int e = staged ? 0 : StageColourFile(colourFile, move.newColours, ColourForm::padded);
        if (e == 0) e = CommitSlideColours();
        if (e != 0) return Failed(e, colourFile, true);
    }
    if (move.kind == SlideMove::Kind::remove && Exists(kTransitFile))
        dos().delete_file(kTransitFile);
    if (move.colours == SlideMove::Colours::deleted && Exists(colourFile))
        dos().delete_file(colourFile);
    MoveResult done;
    done.done = true;
    return done;
}

// Nothing moves before the colour file is written (not yet in place), the
// record read and the journal on the disk.
MoveResult CarryOutSlideMove(const SlideMove& move) {
    const std::string trayFile = move.tray + ".TIT", colourFile = move.tray + ".CLR";
    if (Exists(kTransitFile)) return Failed(platform::doserr::access_denied, kTransitFile, true);
    if (move.kind == SlideMove::Kind::remove && move.lastSlide > 0) {
        int last = 0;
        if (const int e = ReadRecordLastSlide(trayFile, last)) return Failed(e, trayFile, false);
    }
    const bool staged = move.colours == SlideMove::Colours::rewritten;
    if (staged) {
        if (const int e = StageColourFile(colourFile, move.newColours, ColourForm::padded))
            return Failed(e, colourFile, true);
    }
    if (const int e = dos().begin_journal(JournalText(move))) {
        if (staged) DropSlideColours();
        return Failed(e, platform::Dos::kJournalName, true);
    }
    size_t done = 0;
    MoveResult result;
    if (RunRenames(move, done)) {
        result = FinishMove(move, staged);
        if (result.done) {
            dos().end_journal();
            return result;
        }
        PutBackRecord(move);  // a part of it may have gone in
    } else if (staged) {
        DropSlideColours();
    }
    UndoRenames(move, done);
    // Renames that could not be taken back are left to the next start.
    if (done == 0)
        dos().end_journal();
    else
        dos().leave_journal();
    return result;
}

}  // namespace lanterna
