/*
 * Checks the 8 x 8 text font at three levels: the glyphs of the installed system font, the loading
 * of fonts from a folder, and the PSF parser on bytes in memory. The folder tests write small
 * fonts with write_psf2, whose fill functions make each row tell which glyph of which font it came
 * from. Loading takes a base font, cp865, and replaces the glyphs at 9Bh, 9Dh and AFh with those
 * for U+00A2, U+00A5 and U+00BB, found through another font's Unicode table. If a piece is
 * missing, the font stays unloaded and the message has to name what was not found.
 */
#include "platform/video/font.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#include "platform/video/psf.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

using Rows = std::array<uint8_t, 8>;

// The console-data font as the system loads it.
TEST(Font, SystemFontHasTheCodePage437Glyphs) {
    const Font& f = Font::system();
    ASSERT_TRUE(f.loaded()) << Font::system_error();
    struct Case {
        uint8_t code;
        Rows rows;
    };
    // Each byte is one row, top row first, with the leftmost pixel in the high bit. The guillemet
    // shows it: CC, 66, 33 is the same pair of strokes moving right, then 66, CC brings it back.
    const Case cases[] = {
        {'A', {0x38, 0x6C, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00}},
        {0xDB, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},  // full block
        {0xB0, {0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88}},  // light shade
        {0xB1, {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA}},  // medium shade
        {0x9B, {0x18, 0x18, 0x7E, 0xC0, 0xC0, 0x7E, 0x18, 0x18}},  // cent sign
        {0x9D, {0x66, 0x66, 0x3C, 0x7E, 0x18, 0x7E, 0x18, 0x18}},  // yen sign
        {0xAF, {0x00, 0xCC, 0x66, 0x33, 0x66, 0xCC, 0x00, 0x00}},  // right guillemet
        {' ', {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(f.glyph(c.code), c.rows) << "code " << int(c.code);
}

TEST(Font, FindGlyphGivesTheOrdinaryCode) {
    const Font& f = Font::system();
    ASSERT_TRUE(f.loaded()) << Font::system_error();
    // Several codes can share the same blank rows, so the lookup has to prefer the space.
    EXPECT_EQ(f.find_glyph(Rows{}), ' ');  // not 00h or FFh
    EXPECT_EQ(f.find_glyph(f.glyph('A')), 'A');
    EXPECT_EQ(f.find_glyph(f.glyph(0xC9)), 0xC9);
    // A cross with an altered last row, which matches no glyph.
    EXPECT_EQ(f.find_glyph(Rows{0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x99}), -1);
}

// Writes a PSF2 font of 8 x 8 glyphs, glyph i filled with byte `fill(i)`,
// with an optional Unicode table, plain or gzip-compressed.
void write_psf2(const fs::path& path, int count, uint8_t (*fill)(int),
                const std::vector<std::pair<int, char32_t>>& table, bool gzip) {
    std::vector<uint8_t> d;
    // PSF2 numbers are stored low byte first: 32 becomes 20 00 00 00.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) d.push_back(uint8_t(v >> (8 * i)));
    };
    d = {0x72, 0xB5, 0x4A, 0x86};
    put32(0);   // version
    put32(32);  // header size
    // Bit 0 of the flags says that a Unicode table follows the glyphs.
    put32(table.empty() ? 0 : 1);
    put32(uint32_t(count));
    put32(8);  // bytes per glyph
    put32(8);  // height
    put32(8);  // width
    for (int i = 0; i < count; ++i) d.insert(d.end(), 8, fill(i));
    if (!table.empty()) {
        // The table has no glyph numbers; an entry belongs to a glyph by its position. A glyph
        // without characters therefore still needs its closing FFh, or later entries would shift.
        for (int i = 0; i < count; ++i) {
            for (auto& [g, u] : table) {
                if (g != i) continue;
                if (u < 0x80) {
                    d.push_back(uint8_t(u));
                } else {
                    // Two-byte UTF-8, enough up to U+07FF: A2h gives C0h | 2 = C2h and 80h | 22h =
                    // A2h.
                    d.push_back(uint8_t(0xC0 | (u >> 6)));
                    d.push_back(uint8_t(0x80 | (u & 0x3F)));
                }
            }
            d.push_back(0xFF);
        }
    }
    if (gzip) {
        gzFile out = gzopen(path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        gzwrite(out, d.data(), unsigned(d.size()));
        gzclose(out);
    } else {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(d.data()), std::streamsize(d.size()));
    }
}

// Gives each test an empty folder of its own, named after the process and the test. SetUp clears
// it first in case an earlier run left one behind.
class FontFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) /
               ("font_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

uint8_t code_fill(int i) { return uint8_t(i); }
// Past glyph 15 the sum wraps around in the byte: glyph 9Bh gives 18Bh, stored as 8Bh.
uint8_t patch_fill(int i) { return uint8_t(0xF0 + i); }

TEST_F(FontFolder, LoadsPsf2FontsAndPatchesThreeGlyphsByUnicode) {
    // Code page 865 differs from 437 at just the three codes that are patched. Here each glyph is
    // filled with its own code, so a patched one stands out.
    write_psf2(dir_ / "cp865-8x8.psf", 256, code_fill, {}, false);
    // A second font holding the three characters at positions 1-3.
    write_psf2(dir_ / "other-8x8.psf.gz", 4, patch_fill,
               {{1, 0xBB}, {2, 0xA2}, {3, 0xA5}, {0, U'x'}}, true);
    Font f;
    std::string error;
    ASSERT_TRUE(f.load_from({dir_.string()}, error)) << error;
    EXPECT_EQ(f.glyph('A'), (Rows{0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41}));
    // F2h is glyph 2 of the second font, the one its table ties to U+00A2. The table, not the
    // position, decides which glyph goes where.
    EXPECT_EQ(f.row(0x9B, 0), 0xF2);  // U+00A2
    EXPECT_EQ(f.row(0x9D, 3), 0xF3);  // U+00A5
    EXPECT_EQ(f.row(0xAF, 7), 0xF1);  // U+00BB
    EXPECT_EQ(f.row(0x9C, 0), 0x9C);  // untouched
}

TEST_F(FontFolder, FontDirSettingChoosesTheFolder) {
    write_psf2(dir_ / "cp865-8x8.psf", 256, code_fill, {}, false);
    write_psf2(dir_ / "cp850-8x8.psf", 256, patch_fill, {{0x9B, 0xA2}, {0x9D, 0xA5}, {0xAF, 0xBB}},
               false);
    ::setenv("LANTERNA_FONT_DIR", dir_.c_str(), 1);
    // The setting replaces the usual folders; it does not add to them.
    EXPECT_EQ(Font::search_folders(), std::vector<std::string>{dir_.string()});
    Font f;
    std::string error;
    // The result is kept and asserted only after the variable is unset, so a failure here does not
    // leave the setting behind for later tests.
    bool ok = f.load(error);
    ::unsetenv("LANTERNA_FONT_DIR");
    ASSERT_TRUE(ok) << error;
    // 8Bh can only come from the cp850 file; cp865 has 9Bh in this place.
    EXPECT_EQ(f.row(0x9B, 0), uint8_t(0xF0 + 0x9B));
}

TEST_F(FontFolder, FailuresSayWhatIsMissing) {
    Font f;
    std::string error;
    EXPECT_FALSE(f.load_from({dir_.string()}, error));
    EXPECT_NE(error.find("cp865-8x8"), std::string::npos) << error;
    EXPECT_NE(error.find("console-data"), std::string::npos) << error;
    EXPECT_FALSE(f.loaded());

    write_psf2(dir_ / "cp865-8x8.psf", 256, code_fill, {}, false);
    // Two of the three characters are there, but one gap fails the whole load, and even the glyphs
    // of the good cp865 file must not remain.
    write_psf2(dir_ / "other-8x8.psf", 4, patch_fill, {{1, 0xBB}, {3, 0xA5}},
               false);  // no cent sign
    EXPECT_FALSE(f.load_from({dir_.string()}, error));
    EXPECT_NE(error.find("\xC2\xA2"), std::string::npos) << error;
    EXPECT_FALSE(f.loaded());
    EXPECT_EQ(f.glyph('A'), Rows{});  // left blank

    std::ofstream(dir_ / "cp865-8x8.psf", std::ios::binary | std::ios::trunc) << "not a font";
    EXPECT_FALSE(f.load_from({dir_.string()}, error));
    EXPECT_NE(error.find("not a PSF font"), std::string::npos) << error;
}

TEST(Psf, ParsesPsf1WithUnicodeTable) {
    // The PSF1 header: two magic bytes, a mode whose bit 02h announces a Unicode table, and the
    // glyph height.
    std::vector<uint8_t> d = {0x36, 0x04, 0x02, 8};
    for (int i = 0; i < 256; ++i) d.insert(d.end(), 8, uint8_t(i));
    for (int i = 0; i < 256; ++i) {
        if (i == 5) {
            // Table entries are 16-bit values, low byte first. Glyph 5 stands for A2h and 'A';
            // FFFEh then opens a sequence, so B and C count only in combination and B alone is not
            // found. FFFFh closes each entry.
            d.insert(d.end(), {0xA2, 0x00, 0x41, 0x00, 0xFE, 0xFF, 0x42, 0x00, 0x43,
                               0x00});  // sequence B C ignored
        }
        d.insert(d.end(), {0xFF, 0xFF});
    }
    PsfFont f;
    std::string error;
    ASSERT_TRUE(parse_psf(d, f, error)) << error;
    EXPECT_EQ(f.count, 256);
    EXPECT_EQ(f.height, 8);
    EXPECT_EQ(f.find_unicode(0xA2), 5);
    EXPECT_EQ(f.find_unicode(U'A'), 5);
    EXPECT_EQ(f.find_unicode(U'B'), -1);
    EXPECT_EQ(f.glyph(7)[3], 7);

    // 100 bytes leave 96 after the header, enough for 12 of the 256 glyphs, so the parser must
    // notice that the data ends early.
    d.resize(100);
    EXPECT_FALSE(parse_psf(d, f, error));
}

}  // namespace
