// The show's own files read through the emulated disk: the tray record
// (.TIT), the slide colours (.CLR) and the index pages (.INX).
//
// Byte 0 picks the reader (bits 0-1: tray record, ReadSlideColours,
// LoadSlideColours, IndexPageCount) and bit 2 leaves the file out; bytes
// 1-2 give LastSlide for the colour readers (see below); the rest is the
// file.
#include "show_files/show_files.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "show_files/current_show.h"
#include "support/check.h"
#include "support/scratch_disk.h"

using namespace lanterna;

namespace {

void TrayRecord(std::string_view file, bool missing) {
    fuzz::ScratchDisk& disk = fuzz::ScratchDisk::get();
    if (missing) {
        file = {};  // read as an empty file, which it becomes
    } else {
        disk.write("SHOW.TIT", file);
    }
    std::string title = "x", producer = "x", date = "x";
    FUZZ_CHECK(ReadTrayRecord("SHOW.TIT", title, producer, date) == 0);
    // The record is the file's first 248 bytes, zeros after a short file.
    std::string record(file.substr(0, std::min<size_t>(file.size(), kTrayRecordSize)));
    record.resize(kTrayRecordSize, '\0');
    const CurrentShow& show = current_show();
    FUZZ_CHECK(std::equal(record.begin(), record.end(), show.TrayRecord.begin(),
                          [](char a, uint8_t b) { return uint8_t(a) == b; }));
    auto field = [&](const std::string& text, int offset, int width) {
        FUZZ_CHECK(text.size() <= size_t(width));
        FUZZ_CHECK(text.find('\0') == std::string::npos);
        FUZZ_CHECK(text.empty() || text.back() != ' ');
        FUZZ_CHECK(record.compare(size_t(offset), text.size(), text) == 0);
    };
    field(title, tray::kTitle, tray::kTitleWidth);
    field(producer, tray::kProducer, tray::kProducerWidth);
    field(date, tray::kDate, tray::kDateWidth);
    // LastSlide: the 16-bit number held to the file numbers of slides.
    const int last = int16_t(
        uint16_t(uint8_t(record[tray::kLastSlide]) | uint8_t(record[tray::kLastSlide + 1]) << 8));
    FUZZ_CHECK(show.LastSlide == std::clamp(last, 0, kHighestFileNumber));
    for (int k = 1; k <= tray::kAnimations + tray::kMusics; ++k)
        FUZZ_CHECK(show.IntermissionNames[size_t(k)] ==
                   record.substr(size_t(tray::kAnimationNames + (k - 1) * tray::kNameWidth),
                                 tray::kNameWidth));
    // Written back unchanged, the file keeps its bytes (a short one grows to
    // one whole record).
    FUZZ_CHECK(WriteTrayRecord() == 0);
    std::string after = disk.read("SHOW.TIT").value_or("<missing>");
    std::string before(file);
    if (before.size() < size_t(kTrayRecordSize)) before = record;
    FUZZ_CHECK(after == before);
}

void Colours(std::string_view file, bool missing, int lastSlide, bool load) {
    fuzz::ScratchDisk& disk = fuzz::ScratchDisk::get();
    if (!missing) disk.write("SHOW.CLR", file);
    CurrentShow& show = current_show();
    show.LastSlide = lastSlide;
    const int slides = std::max(lastSlide + 1, 0);
    FUZZ_CHECK((load ? LoadSlideColours() : ReadSlideColours()) == 0);
    FUZZ_CHECK(show.SlideColours.size() >= size_t(slides) + 1);
    FUZZ_CHECK(show.SlideColours.size() <= std::max<size_t>(size_t(slides), 1000) + 1);
    for (int colour : show.SlideColours) FUZZ_CHECK(colour >= -32768 && colour <= 32767);
    if (missing) {
        for (int colour : show.SlideColours) FUZZ_CHECK(colour == kDefaultColour);
        FUZZ_CHECK(!disk.exists("SHOW.CLR"));
        return;
    }
    const std::vector<int> first(show.SlideColours.begin(), show.SlideColours.begin() + slides + 1);
    const std::string after = disk.read("SHOW.CLR").value_or("<missing>");
    if (!load) {
        FUZZ_CHECK(after == file);
        return;
    }
    // A load only appends, and what it appends reads back as the colours
    // it gave.
    FUZZ_CHECK(after.compare(0, file.size(), file) == 0);
    FUZZ_CHECK(ReadSlideColours() == 0);
    FUZZ_CHECK(std::equal(first.begin(), first.end(), show.SlideColours.begin()));
    FUZZ_CHECK(disk.read("SHOW.CLR").value_or("<missing>") == after);
}

void IndexPages(std::string_view file, bool missing) {
    fuzz::ScratchDisk& disk = fuzz::ScratchDisk::get();
    if (!missing) disk.write("SHOW.INX", file);
    const int pages = IndexPageCount("SHOW.INX");
    FUZZ_CHECK(pages == (missing ? 0 : int(file.size() / kPageRecordSize)));
    FUZZ_CHECK(disk.exists("SHOW.INX") == !missing);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    fuzz::ScratchDisk& disk = fuzz::ScratchDisk::get();
    fuzz::ScratchCwd cwd;
    disk.clear();
    current_show() = CurrentShow{};
    current_show().ShowName = "SHOW";

    const int reader = data[0] & 3;
    const bool missing = (data[0] & 4) != 0;
    // Mostly a small LastSlide, else up to 1100 each way: a load appends a
    // line for each slide the file lacks.
    const int lastSlide = (data[2] & 0x40) == 0 ? int(int8_t(data[1]))
                                                : int16_t(uint16_t(data[1] | data[2] << 8)) % 1101;
    std::string_view file(reinterpret_cast<const char*>(data) + 3, size - 3);
    switch (reader) {
    case 0: TrayRecord(file, missing); break;
    case 1: Colours(file, missing, lastSlide, false); break;
    case 2: Colours(file, missing, lastSlide, true); break;
    default: IndexPages(file, missing); break;
    }
    disk.dos().close_all_channels();
    return 0;
}
