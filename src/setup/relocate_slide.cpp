/*
 * Moves one slide in front of another: RelocateSlide asks for the two numbers, MoveSlideFiles
 * checks them and the files, works out the new colour order and hands one plan for both to
 * CarryOutMove. Slides count from 1 and files from 0, so slide a is file a - 1. The colours are
 * read before the plan is made, and a failed read ends the move before any file is touched.
 */
#include <algorithm>
#include <string>
#include <vector>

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

std::string FileOf(int fileNumber) { return NumberedFileName(current_show().ShowName, fileNumber); }

std::string ColourFileName() { return current_show().ShowName + ".CLR"; }

void Box(int w) { components::DRAWBOX(7, 3, 15, 0, 22, 19, 24, 62 + w); }

}  // namespace

bool ReadColoursForChange(bool& present) {
    CurrentShow& show = current_show();
    present = components::EXIST(ColourFileName()) == TRUE;
    if (!present) return true;
    const int read = ReadSlideColours();
    if (read != 0) {
        DiskNotice(ColourFileName(), read, false);
        return false;
    }
    // Index 0 belongs to no slide, so slides 1 to LastSlide + 1 need LastSlide + 2 entries; a
    // shorter table is filled up with the default colour.
    show.SlideColours.resize(size_t(show.LastSlide) + 2, kDefaultColour);
    return true;
}

std::vector<int> ColoursInOrder() {
    const CurrentShow& show = current_show();
    return {show.SlideColours.begin() + 1, show.SlideColours.begin() + show.LastSlide + 2};
}

bool CarryOutMove(const SlideMove& move) {
    const MoveResult result = CarryOutSlideMove(move);
    if (result.error != 0) DiskNotice(result.file, result.error, result.writing);
    return result.done;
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
    // In a forward move the slides in between close up, so the place in front of b is one lower.
    // Slide 2 in front of slide 5: f = 1, t = 4, target = 3. Slide 5 in front of slide 2: f = 4, t
    // = 1, target = 1.
    const int target = t < f ? t : t - 1;
    // Every file of the move is there, or nothing moves.
    for (int k = f; k != target + step; k += step)
        if (components::EXIST(FileOf(k)) != TRUE) return;
    bool colours = false;
    if (!ReadColoursForChange(colours)) return;
    SlideMove move = PlanRelocation(show.ShowName, show.LastSlide, a, b);
    if (colours) {
        std::vector<int> order = ColoursInOrder();
        const int colour = order[size_t(f)];
        // Colours 7 3 5 9 with f = 0 and target = 2 become 3 5 9, then 3 5 7 9.
        order.erase(order.begin() + f);
        order.insert(order.begin() + target, colour);
        move.colours = SlideMove::Colours::rewritten;
        move.newColours = std::move(order);
    }
    CarryOutMove(move);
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
    // The prompt starts at column 21: 16 characters put the first number at 37, then w digits and
    // 20 more characters put the second at 57 + w.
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
