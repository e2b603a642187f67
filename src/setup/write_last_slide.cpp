#include <string>

#include "app/notice.h"
#include "setup/reorganize.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"

namespace lanterna {

// Reading the record loads its old LastSlide; the new one is put back.
bool WriteLastSlide() {
    CurrentShow& show = current_show();
    const int lastSlide = show.LastSlide;
    std::string title, producer, date;
    const int result = ReadTrayRecord(show.ShowName + ".TIT", title, producer, date);
    show.LastSlide = lastSlide;
    if (result != 0) {
        CloseTrayRecord();
        DiskNotice(show.ShowName + ".TIT", result, false);
        return false;
    }
    SetTrayLastSlide(lastSlide);
    const int written = WriteTrayRecord();
    if (written != 0) DiskNotice(show.ShowName + ".TIT", written, true);
    return written == 0;
}

}  // namespace lanterna
