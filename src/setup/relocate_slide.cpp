/*
 * Moves a slide in front of another by renaming the show's numbered files and reordering the
 * colours to match. RelocateSlide asks for the two numbers; MoveSlideFiles checks the files,
 * stages the new colours, renames through a temporary name and commits the colours last.
 * SlideRenames remembers what was renamed, so that a failure can be taken back.
 * PutBackSlideInTransit handles a temporary file that is still there from an unfinished change.
 */
#include <algorithm>
#include <string>

#include "app/menu_positions.h"
#include "app/notice.h"
#include "components/basic.h"
#include "components/disk.h"
#include "components/services.h"
#include "components/toolkit.h"
#include "platform/basic/basic_text.h"
#include "setup/reorganize.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"

namespace lanterna {

namespace {

bool Rename(const std::string& from, const std::string& to) {
    int result = 0;
    components::FILEREN(from + '\0', to + '\0', result);
    return result == 0;
}

// File numbers start at 0: slide 1 is file 0.
std::string FileOf(int fileNumber) { return NumberedFileName(current_show().ShowName, fileNumber); }

std::string ColourFileName() { return current_show().ShowName + ".CLR"; }

void Box(int w) { components::DRAWBOX(7, 3, 15, 0, 22, 19, 24, 62 + w); }

// The column that centres text in the notice box.
int NoticeColumn(const std::string& text) { return 42 - int(text.size()) / 2; }

}  // namespace

bool SlideRenames::Rename(const std::string& from, const std::string& to) {
    // The qualified name picks the free function; a bare Rename would call this method again.
    // Failed renames are not recorded, so Undo leaves them out.
    if (!lanterna::Rename(from, to)) return false;
    done_.emplace_back(from, to);
    return true;
}

void SlideRenames::Undo() {
    // Backwards, because a rename may have taken a name that an earlier one freed: after 3 to
    // transit and 2 to 3, file 3 must become 2 before the transit file can be 3 again.
    for (auto it = done_.rbegin(); it != done_.rend(); ++it)
        lanterna::Rename(it->second, it->first);
    done_.clear();
}

bool ReadColoursForChange(bool& present) {
    CurrentShow& show = current_show();
    present = components::EXIST(ColourFileName()) == TRUE;
    if (!present) return true;
    const int read = ReadSlideColours();
    if (read != 0) {
        DiskNotice(ColourFileName(), read, false);
        return false;
    }
    // Colours are indexed by slide number, up to LastSlide + 1, hence LastSlide + 2 entries.
    show.SlideColours.resize(size_t(show.LastSlide) + 2, kDefaultColour);
    return true;
}

bool StageColourChange() {
    const int staged = StageSlideColours(ColourForm::padded);
    if (staged != 0) DiskNotice(ColourFileName(), staged, true);
    return staged == 0;
}

// File f goes to TEMPSLID.SHO, the files between it and the target move
// one number towards f's, and TEMPSLID.SHO takes the freed number; the
// colour of slide a goes to the target's position and those between shift
// by one, as the files did.
void MoveSlideFiles(int a, int b) {
    CurrentShow& show = current_show();
    const int f = a - 1, t = b - 1;
    if (f == t || std::min(f, t) < 0 || std::max(f, t) > show.LastSlide) return;
    const int step = t < f ? -1 : 1;
    // Taking file f out shifts the later ones, so a forward move lands on t - 1. Slide 2 in front
    // of 5: f = 1, t = 4, target = 3, and files 2 and 3 become 1 and 2.
    const int target = t < f ? t : t - 1;
    // Every file of the move is there, or nothing moves.
    for (int k = f; k != target + step; k += step)
        if (components::EXIST(FileOf(k)) != TRUE) return;
    bool colours = false;
    if (!ReadColoursForChange(colours)) return;
    if (colours) {
        const int colour = show.SlideColours[size_t(a)];
        show.SlideColours.erase(show.SlideColours.begin() + a);
        show.SlideColours.insert(show.SlideColours.begin() + target + 1, colour);
        // Staged before a file is renamed, so a failure here needs no undoing.
        if (!StageColourChange()) return;
    }
    SlideRenames moves;
    bool ok = moves.Rename(FileOf(f), kTransitFile);
    // Starts next to the gap, so the new name is free at each rename.
    for (int k = f + step; ok && k != target + step; k += step)
        ok = moves.Rename(FileOf(k), FileOf(k - step));
    ok = ok && moves.Rename(kTransitFile, FileOf(target));
    if (!ok) {
        if (colours) DropSlideColours();
        moves.Undo();
        return;
    }
    if (colours) {
        const int committed = CommitSlideColours();
        if (committed != 0) {
            DiskNotice(ColourFileName(), committed, true);
            // Without the new colours the files must return to their old order to match.
            moves.Undo();
        }
    }
}

void PutBackSlideInTransit() {
    CurrentShow& show = current_show();
    if (show.ShowName.empty() || components::EXIST(kTransitFile) != TRUE) return;
    // Looks for the first free number: with files 0, 1 and 3 present, n = 2 and the slide returns
    // as number 3.
    int n = 0;
    while (n <= kHighestFileNumber && components::EXIST(FileOf(n)) == TRUE) ++n;
    const bool placed = n <= kHighestFileNumber && Rename(kTransitFile, FileOf(n));
    // The tray is counted again the next time it is reorganised.
    if (placed) show.RenumberedShowName.clear();
    const std::string first = "A slide was left as " + kTransitFile;
    const std::string second = placed ? "It is back as Slide #" + platform::basic::str(n + 1)
                                      : "It could not be put back.";
    NotReadyNotice(first, NoticeColumn(first), second, NoticeColumn(second), 3);
}

int RelocateSlide() {
    using components::PRINTAT;
    CurrentShow& show = current_show();
    MenuPositions& menus = menu_positions();
    const int w = SlideNumberWidth(show.LastSlide + 1);
    const std::string templ(size_t(w), '_');
    Box(w);
    PRINTAT("Relocate Slide #" + templ + " in front of Slide #" + templ, 0, 23, 21, 12);
    ReorganizeHelpLine();
    const int a = AskReorganizeNumber(23, 37);
    // A negative first answer skips the second question. The column follows the text: the first
    // number starts at 37, then come its w places and 20 characters, giving 57 + w.
    const int b = a < 0 ? -1 : AskReorganizeNumber(23, 57 + w);
    if (b < 0) {
        menus.RelocateLoop = FALSE;
        return TRUE;
    }
    menus.RelocateLoop = TRUE;
    if (a == b) return TRUE;
    Box(w);
    PRINTAT(" Moving Slide #" + platform::basic::str(a) + " in front of Slide #" +
                platform::basic::str(b),
            0, 23, 21, 14);
    MoveSlideFiles(a, b);
    return TRUE;
}

}  // namespace lanterna
