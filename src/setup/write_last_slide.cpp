#include <string>

#include "setup/reorganize.h"
#include "setup/show_files.h"
#include "state/state.h"

namespace lanterna {

// Reading the record loads its old LastSlide; the new one is put back.
void WriteLastSlide() {
    State& s = state();
    const int lastSlide = s.LastSlide;
    std::string title, producer, date;
    const int result = ReadTrayRecord(s.ShowName + ".TIT", title, producer, date);
    s.LastSlide = lastSlide;
    if (result != 0) {
        CloseTrayRecord();
        return;
    }
    SetTrayLastSlide(lastSlide);
    WriteTrayRecord();
}

}  // namespace lanterna
