// A slide's picture loaded from its file into the video memory of the
// 640 x 200 mode. Byte 0: bit 0 leaves the file out, the whole byte fills
// the video memory before the load; the rest is the file.
#include "show_files/slide_picture.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "support/check.h"
#include "support/scratch_disk.h"

using namespace lanterna;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzz::ScratchDisk& disk = fuzz::ScratchDisk::get();
    fuzz::ScratchCwd cwd;
    disk.clear();
    const bool missing = (data[0] & 1) != 0;
    const uint8_t fill = data[0];
    std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (!missing) disk.write("SLIDE.000", file);

    auto& video = disk.machine().cga_memory();
    static std::array<uint8_t, kSlideBytes> expected;
    expected.fill(fill);
    video = expected;
    const int result = LoadSlidePicture("SLIDE.000");
    if (missing) {
        FUZZ_CHECK(result != 0);
    } else {
        // Every load succeeds (a handle kept open would run out of handles).
        FUZZ_CHECK(result == 0);
        std::memcpy(expected.data(), file.data(), std::min<size_t>(file.size(), kSlideBytes));
    }
    FUZZ_CHECK(std::memcmp(video.data(), expected.data(), kSlideBytes) == 0);
    return 0;
}
