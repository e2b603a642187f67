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

// True when the file is there and may be deleted (it is not read-only).
bool Deletable(const std::string& name) {
    int attributes = 0, result = 0;
    std::string found(13, ' ');
    components::FINDFILE(name + '\0', attributes, found, 1, result);
    return result == 0 && (attributes & platform::dosattr::read_only) == 0;
}

}  // namespace

// Slide file d - 1 waits as TEMPSLID.SHO while the files after it move
// down, the record gets the new LastSlide and the colour file its new
// contents; only then is it deleted. When it was the only slide, the show
// is closed and its colour file deleted; its tray record already holds
// LastSlide 0 and is left as it is.
int DeleteSlideFiles(int d) {
    CurrentShow& show = current_show();
    const int last = show.LastSlide;
    if (d < 1 || d > last + 1) return TRUE;
    // A slide that cannot be deleted changes nothing but the record, which
    // is written again as it was.
    if (!Deletable(SlideFileName(d))) {
        WriteLastSlide();
        return TRUE;
    }
    SlideMove move = PlanDeletion(show.ShowName, last, d);
    bool colours = false;
    if (last == 0) {
        move.colours = SlideMove::Colours::deleted;
    } else {
        if (!ReadColoursForChange(colours)) return TRUE;
        if (colours) {
            move.colours = SlideMove::Colours::rewritten;
            move.newColours = ColoursInOrder();
            move.newColours.erase(move.newColours.begin() + (d - 1));
        }
    }
    if (!CarryOutMove(move)) return TRUE;
    if (last > 0) {
        show.LastSlide = last - 1;
        return TRUE;
    }
    show.LastSlide = 0;
    show.ShowName.clear();
    show.RenumberedShowName.clear();
    return FALSE;
}

int DeleteSlide() {
    using components::PRINTAT;
    CurrentShow& show = current_show();
    MenuPositions& menus = menu_positions();
    const int w = SlideNumberWidth(show.LastSlide + 1);
    components::DRAWBOX(7, 3, 15, 0, 22, 32, 24, 49 + w);
    PRINTAT("Delete Slide #" + std::string(size_t(w), '_'), 0, 23, 34, 12);
    ReorganizeHelpLine();
    const int d = AskReorganizeNumber(23, 48);
    if (d < 0) {
        menus.DeleteLoop = FALSE;
        return TRUE;
    }
    menus.DeleteLoop = TRUE;
    PRINTAT("Deleting Slide " + std::to_string(d), 0, 23, 34, 14);
    return DeleteSlideFiles(d);
}

}  // namespace lanterna
