// Relocating and deleting slides on disk, kept in a journal so that an
// interruption anywhere (a kill, a crash, a power cut) leaves a tray that
// the next start puts right: as it was, or as it was meant to be, slides,
// colours and the record's LastSlide together.
//
// A move is planned whole first: a chain of renames through TEMPSLID.SHO,
// the colour file's new contents and the record's new LastSlide. The plan
// goes into the journal (Dos::begin_journal), flushed to the disk, before
// the first rename; after each rename a "done" line is added (not
// flushed), and just before the last rename of a relocation a "next" line
// (flushed), so that a tray whose names are all back in place can tell
// "not begun" (or undone) from "all renamed". How far a move got is read
// from the names themselves: after j renames exactly one name of the
// chain is free. The journal is removed once the colour file, the record
// and (for a deletion) the deleted slide are done.
//
// The journal is text, one item a line (LF):
//   LANTERNA SLIDE MOVE 1
//   tray DEMO
//   relocate 5 2          (or: delete 2)
//   last 4 4              (LastSlide before and after)
//   rename DEMO.004 TEMPSLID.SHO
//   rename DEMO.003 DEMO.004  ...  (every rename, in order)
//   colours 5             (the new colour file's lines; or "colours kept",
//    7                     when the show has no colour file, or "colours
//    ...                   deleted" when its only slide goes)
//   end
//   done 1                (added after each rename: how far it got)
//   ...
//   next 4                (added and flushed: renames 0-3 are done, the
//                          last comes now)
//   done 5
//   undo                  (added and flushed before renames are taken back)
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lanterna {

// The name a slide file has while slides are moved.
inline const std::string kTransitFile = "TEMPSLID.SHO";

struct SlideMove {
    enum class Kind { relocate, remove };
    enum class Colours { kept, rewritten, deleted };
    Kind kind = Kind::relocate;
    std::string tray;           // the show's base name
    int first = 0, second = 0;  // slide a in front of b; or slide d and 0
    int lastSlide = 0, newLastSlide = 0;
    std::vector<std::pair<std::string, std::string>> renames;
    Colours colours = Colours::kept;
    std::vector<int> newColours;  // the colour file's lines when rewritten
};

// Slide a moved in front of slide b of a tray whose last file number is
// lastSlide (f = a - 1 to TEMPSLID.SHO, the files up to the target one
// number towards f, TEMPSLID.SHO to the target); colours as for a show
// without a colour file.
SlideMove PlanRelocation(const std::string& tray, int lastSlide, int a, int b);
// Slide d deleted: it waits as TEMPSLID.SHO while the files after it move
// down, and is deleted last.
SlideMove PlanDeletion(const std::string& tray, int lastSlide, int d);

std::string JournalText(const SlideMove& move);
// What the lines added to a journal say: the most renames a "done" or
// "next" line counts, and whether an "undo" line says the move was being
// taken back.
struct JournalProgress {
    int renamesDone = 0;
    bool undoing = false;
};
// The move of a journal and its progress; false when the text is not a
// whole journal.
bool ParseJournal(const std::string& text, SlideMove& move, JournalProgress& progress);

// How a move ended. A file that could not be read or written is named
// (with the system's error number) for the caller's notice; a rename that
// failed is not.
struct MoveResult {
    bool done = false;  // the tray is as planned
    int error = 0;
    std::string file;
    bool writing = false;
};

// Carries the move out under its journal. Nothing moves when TEMPSLID.SHO
// or a journal is there already, when the colour file cannot be written
// or the record read; should a later step fail, what was done is undone.
MoveResult CarryOutSlideMove(const SlideMove& move);

// ---- the steps, shared by a move and the finishing of an interrupted one ----

// Renames `done` ... the last of the plan, adding the "next" line to the
// journal (the directory flushed first) before the last rename of a
// relocation; `done` counts the renames made. False when one failed.
bool RunRenames(const SlideMove& move, size_t& done);
// The first `done` renames taken back, the last first; `done` counts
// those still made (0 when all went back).
void UndoRenames(const SlideMove& move, size_t& done);
// After the renames: the record's new LastSlide (a deletion), the colour
// file (from StageColourFile when `staged`, else written now), the
// deleted slide and, when the only slide went, the colour file removed.
MoveResult FinishMove(const SlideMove& move, bool staged);

// A journal left by a move that did not finish, in the current directory,
// is finished (or, when that cannot be, undone) for the tray it names,
// whichever tray is current; the two lines of a notice say what was done.
// Nothing when there is no journal or a running program holds it.
struct MoveNotice {
    std::string tray, first, second;
};
std::optional<MoveNotice> FinishInterruptedMove();

// A TEMPSLID.SHO without a journal (left by an older program) goes back
// into the tray it fits: the first file number that tray lacks, when a
// slide after it is there or its record counts it. A tray it does not fit
// keeps its slides, and the notice says so. Nothing without such a file.
std::optional<MoveNotice> PutBackSlideInTransit(const std::string& tray);

// Both of the above, at start-up (tray "": the journal only) and whenever
// a tray is chosen; `notice` shows each notice's two lines.
using MoveNoticeShow = void (*)(const std::string& first, const std::string& second);
void PutRightInterruptedMoves(const std::string& tray, MoveNoticeShow notice);

}  // namespace lanterna
