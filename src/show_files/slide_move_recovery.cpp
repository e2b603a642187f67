// Moves that did not finish: the journal's move finished or undone, and a
// TEMPSLID.SHO of an older program put back into the tray it fits.
#include <set>
#include <string>
#include <vector>

#include "components/basic.h"
#include "components/services.h"
#include "platform/basic/basic_text.h"
#include "platform/disk/dos.h"
#include "platform/machine/machine.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"
#include "show_files/slide_move.h"

namespace lanterna {

namespace {

platform::Dos& dos() { return platform::pc().dos(); }

bool Exists(const std::string& name) { return components::EXIST(name) == components::TRUE; }

// How many renames of the plan are done, told by the one name of the chain
// that is free: after j renames it is the target of rename j, and after
// the last the source of the last. A relocation frees TEMPSLID.SHO both
// before the first rename and after the last; its "next" line tells them
// apart, unless the move was being taken back. A deletion whose deleted
// slide is gone is done. Nothing when the names fit no point of the plan
// (files gone or put there since).
std::optional<size_t> RenamesDone(const SlideMove& move, const JournalProgress& progress) {
    const size_t n = move.renames.size();
    std::set<std::string> names;
    for (const auto& r : move.renames) names.insert({r.first, r.second});
    std::set<std::string> missing;
    for (const std::string& name : names)
        if (!Exists(name)) missing.insert(name);
    const std::string& lastFreed = move.renames[n - 1].first;
    if (move.kind == SlideMove::Kind::remove &&
        missing == std::set<std::string>{kTransitFile, lastFreed})
        return n;
    if (missing.size() != 1) return std::nullopt;
    std::vector<size_t> points;
    for (size_t j = 0; j <= n; ++j)
        if ((j < n ? move.renames[j].second : lastFreed) == *missing.begin()) points.push_back(j);
    if (points.empty()) return std::nullopt;
    const bool last = !progress.undoing && size_t(progress.renamesDone) + 1 >= n;
    return points.back() == n && last ? points.back() : points.front();
}

std::string Interrupted(const SlideMove& move) {
    return move.tray + (move.kind == SlideMove::Kind::relocate ? ": a relocation was interrupted."
                                                               : ": a deletion was interrupted.");
}

// The outcome, and the current show brought up to date when it is the
// tray: counted again the next time it is reorganised, closed when its
// only slide went.
MoveNotice Told(const SlideMove& move, const std::string& second, bool finished) {
    CurrentShow& show = current_show();
    if (show.ShowName == move.tray) {
        show.RenumberedShowName.clear();
        if (finished && move.colours == SlideMove::Colours::deleted) show.ShowName.clear();
    }
    return {.tray = move.tray, .first = Interrupted(move), .second = second};
}

}  // namespace

std::optional<MoveNotice> FinishInterruptedMove() {
    std::string text;
    if (dos().take_journal(text) != platform::doserr::ok) return std::nullopt;
    SlideMove move;
    JournalProgress progress;
    if (!ParseJournal(text, move, progress)) {
        dos().end_journal();
        return MoveNotice{.tray = "",
                          .first = "A move's journal could not be read:",
                          .second = "it is removed; the slides stay as is."};
    }
    const std::optional<size_t> at = RenamesDone(move, progress);
    if (!at) {
        dos().end_journal();
        return Told(move, "Its slides are not where it left them.", false);
    }
    size_t done = *at;
    if (done == 0 && !progress.undoing) {
        dos().end_journal();
        return Told(move, "The tray is as it was before.", false);
    }
    // A move that was being taken back goes on back; any other goes on.
    if (!progress.undoing && RunRenames(move, done) && FinishMove(move, false).done) {
        dos().end_journal();
        return Told(move, "It is finished now.", true);
    }
    UndoRenames(move, done);
    if (done != 0) {
        dos().leave_journal();
        return Told(move, "It could not be finished or undone.", false);
    }
    if (move.kind == SlideMove::Kind::remove && move.newLastSlide != move.lastSlide)
        WriteRecordLastSlide(move.tray + ".TIT", move.lastSlide);
    dos().end_journal();
    return Told(move,
                progress.undoing ? "It is undone: the tray is as it was."
                                 : "It could not be finished: undone.",
                false);
}

std::optional<MoveNotice> PutBackSlideInTransit(const std::string& tray) {
    if (tray.empty() || !Exists(kTransitFile) || dos().journal_exists()) return std::nullopt;
    int n = 0;
    while (n <= kHighestFileNumber && Exists(NumberedFileName(tray, n))) ++n;
    bool later = false;
    for (int k = n + 1; k <= kHighestFileNumber && !later; ++k)
        later = Exists(NumberedFileName(tray, k));
    int recorded = -1;
    ReadRecordLastSlide(tray + ".TIT", recorded);
    MoveNotice notice{.tray = tray, .first = "A slide was left as " + kTransitFile, .second = ""};
    if (n > kHighestFileNumber || (!later && n > recorded)) {
        notice.second = "It is not from this tray.";
        return notice;
    }
    const bool placed = dos().rename_file(kTransitFile, NumberedFileName(tray, n)) == 0;
    // The tray is counted again the next time it is reorganised.
    if (placed && current_show().ShowName == tray) current_show().RenumberedShowName.clear();
    notice.second = placed ? "It is back as Slide #" + platform::basic::str(n + 1)
                           : "It could not be put back.";
    return notice;
}

void PutRightInterruptedMoves(const std::string& tray, MoveNoticeShow notice) {
    if (auto told = FinishInterruptedMove()) notice(told->first, told->second);
    if (auto told = PutBackSlideInTransit(tray)) notice(told->first, told->second);
}

}  // namespace lanterna
