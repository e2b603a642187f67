#include <string>
#include <utility>
#include <vector>

#include "app/notice.h"
#include "components/basic.h"
#include "components/disk.h"
#include "components/services.h"
#include "components/toolkit.h"
#include "platform/basic/basic_text.h"
#include "setup/reorganize.h"
#include "show_files/show_files.h"
#include "app/menu_positions.h"
#include "show_files/current_show.h"

namespace lanterna {

namespace {

const std::string kTransit = "TEMPSLID.SHO";

bool Rename(const std::string& from, const std::string& to) {
    int result = 0;
    components::FILEREN(from + '\0', to + '\0', result);
    return result == 0;
}

std::string FileOf(int fileNumber) { return NumberedFileName(current_show().ShowName, fileNumber); }

// The colour of slide a goes to position target and those between shift
// by one, as the files did.
void MoveColour(int a, int target) {
    CurrentShow& show = current_show();
    if (components::EXIST(show.ShowName + ".CLR") != TRUE) return;
    // Colours that could not be read are not written back over the file.
    const int read = ReadSlideColours();
    if (read != 0) {
        DiskNotice(show.ShowName + ".CLR", read, false);
        return;
    }
    show.SlideColours.resize(size_t(show.LastSlide) + 2, kDefaultColour);
    const int colour = show.SlideColours[size_t(a)];
    show.SlideColours.erase(show.SlideColours.begin() + a);
    show.SlideColours.insert(show.SlideColours.begin() + target, colour);
    const int written = WriteSlideColours(ColourForm::padded);
    if (written != 0) DiskNotice(show.ShowName + ".CLR", written, true);
}

void Box(int w) { components::DRAWBOX(7, 3, 15, 0, 22, 19, 24, 62 + w); }

}  // namespace

// File f goes to TEMPSLID.SHO, the files between it and the target move
// one number towards f's, and TEMPSLID.SHO takes the freed number. Should
// a rename fail (TEMPSLID.SHO already there, a file missing), the renames
// done are undone, so no slide is left under the transit name or lost.
void MoveSlideFiles(int a, int b) {
    const int f = a - 1, t = b - 1;
    if (f == t) return;
    if (!Rename(FileOf(f), kTransit)) return;
    std::vector<std::pair<int, int>> done;  // (from, to) file numbers
    const int step = t < f ? -1 : 1;
    const int target = t < f ? t : t - 1;
    bool ok = true;
    for (int k = f + step; ok && k != target + step; k += step) {
        ok = Rename(FileOf(k), FileOf(k - step));
        if (ok) done.emplace_back(k, k - step);
    }
    if (ok) ok = Rename(kTransit, FileOf(target));
    if (!ok) {
        for (auto it = done.rbegin(); it != done.rend(); ++it) Rename(FileOf(it->second), FileOf(it->first));
        Rename(kTransit, FileOf(f));
        return;
    }
    MoveColour(a, target + 1);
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
    const int b = a < 0 ? -1 : AskReorganizeNumber(23, 57 + w);
    if (b < 0) {
        menus.RelocateLoop = FALSE;
        return TRUE;
    }
    menus.RelocateLoop = TRUE;
    if (a == b) return TRUE;
    Box(w);
    PRINTAT(" Moving Slide #" + platform::basic::str(a) + " in front of Slide #" + platform::basic::str(b), 0,
            23, 21, 14);
    MoveSlideFiles(a, b);
    return TRUE;
}

}  // namespace lanterna
