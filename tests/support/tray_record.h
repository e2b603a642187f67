// A show's tray record (the 248 bytes of SHOW.TIT) made by a test: the text
// fields padded with blanks to their widths, LastSlide as a 16-bit number,
// `names` from the first intermission name on, zero bytes elsewhere.
#pragma once

#include <string>

#include "show_files/current_show.h"
#include "show_files/show_files.h"

namespace test_support {

inline std::string TrayRecordBytes(const std::string& title, const std::string& producer,
                                   const std::string& date, int lastSlide,
                                   const std::string& names = "") {
    namespace tray = lanterna::tray;
    std::string r(lanterna::kTrayRecordSize, '\0');
    auto put = [&](int at, int width, const std::string& text) {
        std::string field = text;
        field.resize(size_t(width), ' ');
        r.replace(size_t(at), size_t(width), field);
    };
    put(tray::kTitle, tray::kTitleWidth, title);
    put(tray::kProducer, tray::kProducerWidth, producer);
    put(tray::kDate, tray::kDateWidth, date);
    r[tray::kLastSlide] = char(lastSlide & 0xFF);
    r[tray::kLastSlide + 1] = char((lastSlide >> 8) & 0xFF);
    r.replace(tray::kAnimationNames, names.size(), names);
    return r;
}

}  // namespace test_support
