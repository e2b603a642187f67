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

// The show's only slide is deleted: the show is closed. Its tray record
// already holds LastSlide 0 and is left as it is.
int DeleteOnlySlide() {
    CurrentShow& show = current_show();
    int result = 0;
    components::FILEDEL(SlideFileName(1) + '\0', result);
    if (result != 0) {
        WriteLastSlide();
        return TRUE;
    }
    show.LastSlide = 0;
    components::FILEDEL(show.ShowName + ".CLR" + '\0', result);
    show.ShowName.clear();
    show.RenumberedShowName.clear();
    return FALSE;
}

}  // namespace

// Slide file d - 1 waits as TEMPSLID.SHO while the files after it move
// down, the record gets the new LastSlide and the colour file its new
// contents; only then is it deleted. Any failure before that puts every
// file, the record and the colours back.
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
    if (last == 0) return DeleteOnlySlide();
    bool colours = false;
    if (!ReadColoursForChange(colours)) return TRUE;
    if (colours) {
        show.SlideColours.erase(show.SlideColours.begin() + d);
        show.LastSlide = last - 1;  // the file is written for the slides that remain
        const bool staged = StageColourChange();
        show.LastSlide = last;
        if (!staged) return TRUE;
    }
    const std::string trayFile = show.ShowName + ".TIT";
    std::string title, producer, date;
    const int read = ReadTrayRecord(trayFile, title, producer, date);
    show.LastSlide = last;
    if (read != 0) {
        CloseTrayRecord();
        if (colours) DropSlideColours();
        DiskNotice(trayFile, read, false);
        return TRUE;
    }
    SlideRenames moves;
    bool ok = moves.Rename(SlideFileName(d), kTransitFile);
    for (int k = d; ok && k <= last; ++k)
        ok = moves.Rename(NumberedFileName(show.ShowName, k),
                          NumberedFileName(show.ShowName, k - 1));
    const bool recordTouched = ok;
    if (ok) {
        SetTrayLastSlide(last - 1);
        const int written = PutTrayRecord();
        if (written != 0) DiskNotice(trayFile, written, true);
        ok = written == 0;
    }
    if (ok && colours) {
        const int committed = CommitSlideColours();
        colours = false;
        if (committed != 0) DiskNotice(show.ShowName + ".CLR", committed, true);
        ok = committed == 0;
    }
    if (!ok) {
        if (colours) DropSlideColours();
        SetTrayLastSlide(last);
        if (recordTouched) PutTrayRecord();  // a part may have gone in
        CloseTrayRecord();
        moves.Undo();
        return TRUE;
    }
    CloseTrayRecord();
    int result = 0;
    components::FILEDEL(kTransitFile + '\0', result);
    show.LastSlide = last - 1;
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
