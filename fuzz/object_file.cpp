// The screen object file (.DRA): its drawing text and its image block read
// from any bytes, the file loaded through the emulated disk, and files
// written by FormatObjectFile read back as they were written.
//
// Byte 0: bit 0 loads the file through the disk (written to the scratch
// folder) instead of taking the bytes as they stand; the rest is the file.
#include "drawing/object_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/basic_text.h"
#include "platform/graphics/graphics.h"
#include "support/check.h"
#include "support/scratch_disk.h"

using namespace lanterna::drawing;

namespace {

void CheckImage(const ObjectImageRead& r, std::string_view file) {
    size_t lines = 1;
    for (char c : file) lines += c == '\n' || c == '\r';
    if (!r.ok()) {
        FUZZ_CHECK(r.image.words.empty());
        FUZZ_CHECK(r.image.header == ObjectHeader{});
        FUZZ_CHECK(r.line <= lines + 2);
        return;
    }
    const ObjectHeader& h = r.image.header;
    FUZZ_CHECK(h.words >= 1 && size_t(h.words) <= kMaxObjectWords);
    FUZZ_CHECK(r.image.words.size() == size_t(h.words) + 1);
    const int w = r.image.words[0] / 2, ht = r.image.words[1];
    FUZZ_CHECK(w >= 1 && w <= 320 && ht >= 1 && ht <= 200);
    FUZZ_CHECK(platform::Graphics::block_words(w, ht, 2) <= r.image.words.size());
    for (int v : {h.offset_x, h.offset_y, h.extent_x, h.extent_y})
        FUZZ_CHECK(v >= -32768 && v <= 32767);
}

// The text of a CODE line holds no line end, no quote and no end-of-file byte.
void CheckText(const std::string& text) {
    FUZZ_CHECK(text.find_first_of(std::string_view("\r\n\"\x1A", 4)) == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        fuzz::ScratchDisk& disk = fuzz::ScratchDisk::get();
        fuzz::ScratchCwd cwd;
        disk.clear();
        disk.write("OBJECT.DRA", file);
        const ObjectFileLoad load = LoadObjectFile(disk.dos(), "OBJECT.DRA");
        FUZZ_CHECK(load.error == ObjectFileError::none && load.dos == 0);
        FUZZ_CHECK(load.text == file);
        const ObjectFileLoad missing = LoadObjectFile(disk.dos(), "MISSING.DRA");
        FUZZ_CHECK(missing.error == ObjectFileError::unreadable && missing.dos != 0);
    }

    const std::string text = ReadObjectText(file);
    CheckText(text);
    const ObjectImageRead read = ReadObjectImage(file);
    CheckImage(read, file);

    // Written again with what was read (or a small image when there was
    // none), the file reads back the same.
    ObjectImage image = read.image;
    if (!read.ok()) image = {"", {3, 0, 0, 2, 2}, {4, 2, 0x1234, 0}};
    const std::string again =
        FormatObjectFile(ObjectBaseName("C:OBJECT.DRA"), text, image.header, image.words);
    FUZZ_CHECK(ReadObjectText(again) == TrimRight(text));
    const ObjectImageRead back = ReadObjectImage(again);
    FUZZ_CHECK(back.ok());
    FUZZ_CHECK(back.image.header == image.header);
    FUZZ_CHECK(back.image.words == image.words);
    FUZZ_CHECK(back.image.tag == "' object");
    return 0;
}
