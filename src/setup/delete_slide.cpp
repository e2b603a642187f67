#include <string>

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

// Entry d leaves the colour file; the rest keep their order.
void RemoveColour(int d) {
    CurrentShow& show = current_show();
    if (components::EXIST(show.ShowName + ".CLR") != TRUE) return;
    // Colours that could not be read are not written back over the file.
    const int read = ReadSlideColours();
    if (read != 0) {
        DiskNotice(show.ShowName + ".CLR", read, false);
        return;
    }
    show.SlideColours.resize(size_t(show.LastSlide) + 2, kDefaultColour);
    show.SlideColours.erase(show.SlideColours.begin() + d);
    --show.LastSlide;  // the file is written for the slides that remain
    const int written = WriteSlideColours(ColourForm::padded);
    if (written != 0) DiskNotice(show.ShowName + ".CLR", written, true);
    ++show.LastSlide;
}

}  // namespace

int DeleteSlideFiles(int d) {
    CurrentShow& show = current_show();
    int result = 0;
    components::FILEDEL(SlideFileName(d) + '\0', result);
    if (result == 0) {
        for (int k = d; k <= show.LastSlide; ++k) {
            int renamed = 0;
            components::FILEREN(NumberedFileName(show.ShowName, k) + '\0', NumberedFileName(show.ShowName, k - 1) + '\0',
                                renamed);
        }
        RemoveColour(d);
        --show.LastSlide;
    }
    if (show.LastSlide < 0) {
        // The only slide is gone: the show is closed. Its tray record
        // already holds LastSlide 0 and is left as it is.
        show.LastSlide = 0;
        components::FILEDEL(show.ShowName + ".CLR" + '\0', result);
        show.ShowName.clear();
        show.RenumberedShowName.clear();
        return FALSE;
    }
    WriteLastSlide();
    return TRUE;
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
