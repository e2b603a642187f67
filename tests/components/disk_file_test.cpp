// FILEOPEN, BLOCKIO, FILEDEL and FILEREN against scratch folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "components/disk.h"
#include "disk_fixture.h"
#include "platform/machine/machine.h"
#include "support/temp_folder.h"

using namespace components;
using disktest::NUL;
namespace fs = std::filesystem;

namespace {

class DiskFile : public disktest::DiskTest {
protected:
    // Adds the closing zero byte to the name and expects success. A failed open is reported but
    // does not stop the test, and the handle then stays 0 unless FILEOPEN changed it.
    int open(const std::string& name, int function = 0, int access = 0) {
        int handle = 0, result = -1;
        FILEOPEN(function, name + NUL, access, 0, handle, result);
        EXPECT_EQ(result, 0) << name;
        return handle;
    }
    void close(int handle) {
        int result = -1;
        // An empty name turns FILEOPEN into a close of the handle passed in, so the function and
        // access values are just zeros here.
        FILEOPEN(0, "", 0, 0, handle, result);
        EXPECT_EQ(result, 0);
    }
};

}  // namespace

TEST_F(DiskFile, SlideIntoVideoMemory) {
    std::string slide(100, '\0');
    // Bytes run from 1 to 100, so a shifted or missing byte shows up as a wrong value at its
    // index.
    for (int i = 0; i < 100; ++i) slide[size_t(i)] = char(i + 1);
    test_support::write_file("show.000", slide);
    // The marker 0xEE is not among the slide's bytes, so finding it at index 100 proves the read
    // stopped at the end of the file.
    m.cga_memory().fill(0xEE);
    int h = open("SHOW.000");
    int count = 16384, result = -1;
    // Segment 0xB800 is the colour adapter's memory. The count asks for 16384 bytes and comes back
    // as the 100 that the file held.
    BLOCKIO(h, 0, 0, 0xB800, 0, count, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(count, 100);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(m.cga_memory()[size_t(i)], i + 1);
    EXPECT_EQ(m.cga_memory()[100], 0xEE);
    close(h);
}

TEST_F(DiskFile, PositionZeroContinuesWhereTheFileStands) {
    test_support::write_file("data.bin", "0123456789");
    int h = open("DATA.BIN");
    std::vector<uint8_t> prog(8, '.');
    int count = 3, result = -1;
    // Segment -1 sends the bytes to the vector passed last instead of to machine memory. The next
    // argument is then the offset within that vector.
    BLOCKIO(h, 0, 4, -1, 0, count, result, prog);  // from byte 4
    EXPECT_EQ(result, 0);
    count = 2;
    BLOCKIO(h, 0, 0, -1, 3, count, result, prog);  // on from byte 7
    // Bytes 4 to 6 land at offset 0 and bytes 7 and 8 at offset 3. The last three dots were not
    // touched.
    EXPECT_EQ(std::string(prog.begin(), prog.end()), "45678...");
    close(h);
}

TEST_F(DiskFile, ProgramDataIsClippedToItsSize) {
    test_support::write_file("data.bin", "0123456789");
    int h = open("DATA.BIN");
    std::vector<uint8_t> prog(4, '.');
    int count = 10, result = -1;
    // Ten bytes are asked for, but from offset 2 the four-byte vector has room for two, so count
    // becomes 2 and the first two dots stay.
    BLOCKIO(h, 0, 0, -1, 2, count, result, prog);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(std::string(prog.begin(), prog.end()), "..01");
    count = 5;
    BLOCKIO(h, 0, 0, -1, 9, count, result, prog);  // offset outside: nothing moves
    EXPECT_EQ(count, 0);
    close(h);
}

TEST_F(DiskFile, ImageHeaderRoundTrip) {
    // Six distinct bytes, 0xA0 to 0xA5, are put at 5000:0010 as the block to save.
    for (int i = 0; i < 6; ++i) m.poke(0x5000, uint16_t(0x10 + i), uint8_t(0xA0 + i));
    int h = open("IMAGE.BIN", 1);
    int count = 6, result = -1;
    // Function 11 writes a header in front of the data, yet count reports the six data bytes
    // without it.
    BLOCKIO(h, 11, 0, 0x5000, 0x10, count, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(count, 6);
    close(h);
    const std::string file = test_support::read_file("IMAGE.BIN").value_or("");
    // Seven header bytes and six data bytes make 13.
    ASSERT_EQ(file.size(), 13u);
    // After the 0xFD mark come three words, low byte first: segment 0x5000, offset 0x0010 and
    // length 0x0006. The length of 7 must be given because the literal contains zero bytes.
    EXPECT_EQ(file.substr(0, 7), std::string("\xFD\x00\x50\x10\x00\x06\x00", 7));
    h = open("IMAGE.BIN");
    count = 6;
    // Function 10 skips the header and loads to the address in the call, 6000:0000, not to the
    // 5000:0010 stored in the file.
    BLOCKIO(h, 10, 0, 0x6000, 0, count, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(count, 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m.peek(0x6000, uint16_t(i)), 0xA0 + i);
    close(h);
}

TEST_F(DiskFile, BlockResultCodes) {
    test_support::write_file("data.bin", "0123456789");
    int h = open("DATA.BIN");
    // A refused call leaves count at 5, so a caller must look at result before taking count as the
    // number of bytes moved. A count of zero on an open handle is a success.
    struct {
        int handle, function, count_in, result, count_out;
    } cases[] = {
        {h, 2, 5, 3, 5},     // unknown function
        {h, 1, 5, 261, 5},   // opened for reading
        {99, 0, 5, 262, 5},  // not a handle
        {h, 0, 0, 0, 0},
    };
    for (auto c : cases) {
        std::vector<uint8_t> prog(16);
        int count = c.count_in, result = -1;
        BLOCKIO(c.handle, c.function, 0, -1, 0, count, result, prog);
        EXPECT_EQ(result, c.result) << c.function;
        EXPECT_EQ(count, c.count_out);
    }
    m.dos().inject_device_error(0);  // write-protected
    int count = 5, result = -1;
    std::vector<uint8_t> prog(16);
    BLOCKIO(h, 0, 0, -1, 0, count, result, prog);
    // Device code 0 would look like success in result, so it is reported as 255. Other codes, such
    // as 2 below, come back unchanged.
    EXPECT_EQ(result, 255);
    m.dos().inject_device_error(2);
    // Position 3 is not zero, so a seek comes before the read and meets the injected error first.
    BLOCKIO(h, 0, 3, -1, 0, count, result, prog);  // fails at the seek
    EXPECT_EQ(result, 2);
    close(h);
}

TEST_F(DiskFile, OpenFunctions) {
    test_support::write_file("empty.dat", "");
    test_support::write_file("full.dat", "abc");
    // Function 3 on an empty file stays at 0; otherwise on the last byte.
    int h = open("EMPTY.DAT", 3, 2);
    int64_t pos = -1;
    // A seek of 0 from the current place moves nothing and just reports where function 3 left the
    // file.
    EXPECT_EQ(m.dos().seek(h, 0, platform::Dos::Seek::current, pos), 0);
    EXPECT_EQ(pos, 0);
    close(h);
    h = open("FULL.DAT", 3, 2);
    std::vector<uint8_t> prog = {'Z'};
    int count = 1, result = -1;
    // The file stands on its third byte, so writing one byte replaces the c instead of adding to
    // the end.
    BLOCKIO(h, 1, 0, -1, 0, count, result, prog);
    EXPECT_EQ(result, 0);
    close(h);
    EXPECT_EQ(test_support::read_file("full.dat"), "abZ");
    // Function 1 empties an existing file.
    h = open("full.dat", 1);
    close(h);
    EXPECT_EQ(fs::file_size("full.dat"), 0u);

    // Covers a missing file, function numbers on both sides of the accepted range, a name that
    // leaves the folder, and a bad access value.
    struct {
        int function;
        std::string name;
        int access, result;
    } cases[] = {
        {0, "MISSING.DAT" + NUL, 0, 258}, {4, "FULL.DAT" + NUL, 0, 1},
        {-1, "FULL.DAT" + NUL, 0, 1},     {0, "..\\FULL.DAT" + NUL, 0, 261},
        {2, "FULL.DAT" + NUL, 7, 268},
    };
    for (const auto& c : cases) {
        int handle = 1234, r = -1;
        FILEOPEN(c.function, c.name, c.access, 0, handle, r);
        EXPECT_EQ(r, c.result) << c.function << " " << c.name;
        // The 1234 must survive, since a failed open may not overwrite a handle the caller still
        // holds.
        EXPECT_EQ(handle, 1234);
    }
    int handle = 77, r = -1;
    FILEOPEN(0, "", 0, 0, handle, r);  // closing what is not open
    EXPECT_EQ(r, 262);
    // The open-and-create path maps device code 0 to 255 in the same way as BLOCKIO.
    m.dos().inject_device_error(0);
    FILEOPEN(1, "NEW.DAT" + NUL, 0, 0, handle, r);
    EXPECT_EQ(r, 255);
}

TEST_F(DiskFile, DeleteAndRename) {
    test_support::write_file("show.005", "five");
    test_support::write_file("show.006", "six");
    // The order matters: SHOW.005 becomes TEMPSLID.SHO, which is read back after the loop, and
    // SHOW.006 must survive the refused renames so that its first delete succeeds and its second
    // gives 258.
    struct {
        const char* what;
        std::string a, b;  // b empty: delete a
        int result;
    } cases[] = {
        {"rename onto existing", "SHOW.005" + NUL, "SHOW.006" + NUL, 261},
        {"rename missing", "SHOW.009" + NUL, "SHOW.010" + NUL, 258},
        {"rename", "SHOW.005" + NUL, "TEMPSLID.SHO" + NUL, 0},
        {"rename out", "SHOW.006" + NUL, "../SHOW.006" + NUL, 261},
        {"delete", "SHOW.006" + NUL, "", 0},
        {"delete again", "SHOW.006" + NUL, "", 258},
        {"delete parent", ".." + NUL, "", 261},
    };
    for (const auto& c : cases) {
        int result = -1;
        if (c.b.empty())
            FILEDEL(c.a, result);
        else
            FILEREN(c.a, c.b, result);
        EXPECT_EQ(result, c.result) << c.what;
    }
    EXPECT_EQ(test_support::read_file("TEMPSLID.SHO"), "five");
    EXPECT_FALSE(fs::exists("show.006"));
    m.dos().inject_device_error(2);
    int result = -1;
    FILEDEL("TEMPSLID.SHO" + NUL, result);
    EXPECT_EQ(result, 2);
    // The file must still be there, because a delete that reports a device error may not have
    // taken effect.
    EXPECT_TRUE(fs::exists("TEMPSLID.SHO"));
}
