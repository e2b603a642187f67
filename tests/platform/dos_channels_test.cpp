// File channels: records, text lines and free-format items.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/basic/basic_text.h"
#include "platform/disk/dos.h"
#include "platform/dos_test_support.h"
#include "platform/machine/machine.h"

using namespace platform;
using Mode = Dos::Mode;

namespace {

// The scratch directory is declared first, so it is in place before the machine starts and goes
// away after it. The tests use bare file names, which resolve there.
class DosChannels : public ::testing::Test {
protected:
    dostest::ScratchDir scratch;
    Machine m;
    // Bound to a part of m, so it has to be declared after it.
    Dos& dos = m.dos();
};

}  // namespace

TEST_F(DosChannels, RandomRecordsPastTheEndReadAsZeros) {
    dostest::write_file("show.tit", "ABCDE");
    ASSERT_EQ(dos.open_channel(1, "SHOW.TIT", Mode::random, 8), doserr::ok);
    std::string rec = "junk";
    ASSERT_EQ(dos.get_record(1, 1, rec), doserr::ok);
    // The length of 8 is needed because a plain literal would end at the first zero byte. The
    // file's 5 bytes are filled up to one record.
    EXPECT_EQ(rec, std::string("ABCDE\0\0\0", 8));
    EXPECT_TRUE(dos.eof(1));
    // Record 3 would start at byte 16, past the end. Reading it succeeds and does not lengthen the
    // file.
    ASSERT_EQ(dos.get_record(1, 3, rec), doserr::ok);
    EXPECT_EQ(rec, std::string(8, '\0'));
    ASSERT_EQ(dos.put_record(1, 2, std::string_view("12345678xyz")), doserr::ok);  // cut to 8
    ASSERT_EQ(dos.put_record(1, 1, std::string_view("ab")), doserr::ok);           // padded
    // Two records of 8 bytes. Record 1 is written after record 2 and replaces ABCDE in place.
    EXPECT_EQ(dos.lof(1), 16);
    uint8_t small[4];
    // A buffer shorter than the record gets just the record's first bytes.
    ASSERT_EQ(dos.get_record(1, 2, small), doserr::ok);
    EXPECT_EQ(std::string(small, small + 4), "1234");
    EXPECT_FALSE(dos.eof(1));
    // Records count from 1.
    EXPECT_EQ(dos.get_record(1, 0, rec), doserr::bad_record_number);
    EXPECT_EQ(dos.close_channel(1), doserr::ok);
    EXPECT_EQ(dostest::read_file("show.tit"), std::string("ab\0\0\0\0\0\0"
                                                          "12345678",
                                                          16));
}

TEST_F(DosChannels, RandomCreatesAMissingFileEmpty) {
    ASSERT_EQ(dos.open_channel(1, "NEW.TIT", Mode::random, 248), doserr::ok);
    EXPECT_EQ(dos.lof(1), 0);
    uint8_t rec[248];
    // Marks the buffer, so that the zero checked below must have come from get_record.
    rec[0] = 'x';
    ASSERT_EQ(dos.get_record(1, 1, rec), doserr::ok);
    EXPECT_EQ(rec[0], 0);
    dos.close_channel(1);
    EXPECT_TRUE(std::filesystem::exists("NEW.TIT"));
}

TEST_F(DosChannels, LinesEndWithCrLfLfOrCr) {
    // CR LF counts as one line end, so the two pairs after "four" give one empty line. The last
    // line has no ending and still counts.
    dostest::write_file("t.txt", "one\r\ntwo\nthree\rfour\r\n\r\nlast");
    ASSERT_EQ(dos.open_channel(2, "T.TXT", Mode::input), doserr::ok);
    std::vector<std::string> lines;
    std::string line;
    while (!dos.eof(2)) {
        ASSERT_EQ(dos.line_input(2, line), doserr::ok);
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "four", "", "last"}));
    EXPECT_EQ(dos.line_input(2, line), doserr::input_past_end);
    // A read past the end leaves the caller's string as it was.
    EXPECT_EQ(line, "last");
    dos.close_channel(2);
}

TEST_F(DosChannels, CtrlZEndsAText) {
    dostest::write_file("z.txt",
                        "a\r\n\x1a"
                        "garbage");
    ASSERT_EQ(dos.open_channel(1, "Z.TXT", Mode::input), doserr::ok);
    std::string line;
    EXPECT_EQ(dos.line_input(1, line), doserr::ok);
    // The Ctrl+Z byte, 0x1A, comes next, so eof is true although more bytes follow in the file.
    EXPECT_TRUE(dos.eof(1));
}

TEST_F(DosChannels, LongFileAcrossReadAhead) {
    std::string text;
    // The text comes to 16890 bytes. Each number equals its index, so one lost, doubled or split
    // between two reads would fail the comparison.
    for (int i = 0; i < 3000; ++i) text += std::to_string(i) + "\r\n";
    dostest::write_file("n.txt", text);
    ASSERT_EQ(dos.open_channel(1, "N.TXT", Mode::input), doserr::ok);
    int count = 0;
    double v = 0;
    while (!dos.eof(1) && dos.input_number(1, v) == doserr::ok) {
        EXPECT_EQ(v, count);
        ++count;
    }
    EXPECT_EQ(count, 3000);
}

TEST_F(DosChannels, PrintWritesCrLfAndAppendAdds) {
    ASSERT_EQ(dos.open_channel(3, "SHOW.CLR", Mode::output), doserr::ok);
    EXPECT_EQ(dos.print_line(3, "7"), doserr::ok);
    EXPECT_EQ(dos.print_line(3, basic::print_form(12)), doserr::ok);
    // Without a line end, the x stays open for the first line appended after reopening.
    EXPECT_EQ(dos.print_text(3, "x"), doserr::ok);
    dos.close_channel(3);
    ASSERT_EQ(dos.open_channel(3, "show.clr", Mode::append), doserr::ok);
    // The empty line only adds CR LF, which ends the row holding the x.
    EXPECT_EQ(dos.print_line(3, ""), doserr::ok);
    EXPECT_EQ(dos.print_line(3, basic::print_form(-2)), doserr::ok);
    dos.close_channel(3);
    EXPECT_EQ(dostest::read_file("SHOW.CLR"), "7\r\n 12 \r\nx\r\n-2 \r\n");
    ASSERT_EQ(dos.open_channel(3, "FRESH.TXT", Mode::append), doserr::ok);  // created
    dos.close_channel(3);
    EXPECT_TRUE(std::filesystem::exists("FRESH.TXT"));
}

TEST_F(DosChannels, NumberItems) {
    // Commas, blanks and line ends all separate numbers. Blanks around a comma belong to it and an
    // empty line is skipped, so neither yields an extra zero.
    dostest::write_file("items.txt", " 10 , 1 \r\n7\r\n -3.5 \r\n\r\n4,5\n6 7");
    ASSERT_EQ(dos.open_channel(1, "ITEMS.TXT", Mode::input), doserr::ok);
    std::vector<double> got;
    double v = 0;
    int e = 0;
    while ((e = dos.input_number(1, v)) == doserr::ok) got.push_back(v);
    EXPECT_EQ(e, doserr::input_past_end);
    EXPECT_EQ(got, (std::vector<double>{10, 1, 7, -3.5, 4, 5, 6, 7}));
}

TEST_F(DosChannels, TextItems) {
    // Plain items lose the blanks around them. A quoted item keeps its comma and loses its quotes,
    // and what follows the closing quote is dropped up to the next comma.
    dostest::write_file("s.txt", "  plain text  ,\"quoted, with comma\" tail,last\r\n");
    ASSERT_EQ(dos.open_channel(1, "S.TXT", Mode::input), doserr::ok);
    std::string item;
    std::vector<std::string> got;
    while (dos.input_item(1, item) == doserr::ok) got.push_back(item);
    EXPECT_EQ(got, (std::vector<std::string>{"plain text", "quoted, with comma", "last"}));
}

TEST_F(DosChannels, WriteNumbers) {
    ASSERT_EQ(dos.open_channel(1, "W.TXT", Mode::output), doserr::ok);
    const double v[] = {7, -2, 3.5, 0.5};
    EXPECT_EQ(dos.write_numbers(1, v), doserr::ok);
    dos.close_channel(1);
    // Unlike print_form, this puts no blanks around the numbers, though .5 still has no leading
    // zero.
    EXPECT_EQ(dostest::read_file("W.TXT"), "7,-2,3.5,.5\r\n");
}

TEST_F(DosChannels, ChannelErrors) {
    dostest::write_file("a.txt", "x");
    std::string s;
    double v = 0;
    uint8_t rec[4];
    // Input mode does not create a missing file, and the failed open leaves the channel closed, so
    // number 1 can be tried again below.
    EXPECT_EQ(dos.open_channel(1, "MISSING.TXT", Mode::input), doserr::file_not_found);
    EXPECT_FALSE(dos.channel_open(1));
    // Channel numbers run from 1 to 255, so 0 and 256 are the nearest ones outside.
    EXPECT_EQ(dos.open_channel(0, "A.TXT", Mode::input), doserr::invalid_handle);
    EXPECT_EQ(dos.open_channel(256, "A.TXT", Mode::input), doserr::invalid_handle);
    EXPECT_EQ(dos.open_channel(1, "../A.TXT", Mode::output), doserr::access_denied);
    // Random mode needs a record length above zero.
    EXPECT_EQ(dos.open_channel(1, "A.TXT", Mode::random, 0), doserr::invalid_function);
    ASSERT_EQ(dos.open_channel(1, "A.TXT", Mode::input), doserr::ok);
    EXPECT_TRUE(dos.channel_open(1));
    // The channel is already in use, so a second open is refused and the first stays usable, as
    // the mode errors below show.
    EXPECT_EQ(dos.open_channel(1, "A.TXT", Mode::input), doserr::file_already_open);
    EXPECT_EQ(dos.print_line(1, "no"), doserr::bad_file_mode);
    EXPECT_EQ(dos.get_record(1, 1, rec), doserr::bad_file_mode);
    EXPECT_EQ(dos.close_channel(1), doserr::ok);
    EXPECT_EQ(dos.close_channel(1), doserr::invalid_handle);
    EXPECT_EQ(dos.line_input(1, s), doserr::invalid_handle);
    EXPECT_EQ(dos.input_number(9, v), doserr::invalid_handle);
    // A closed channel reports its end, so a loop that runs until eof stops instead of spinning.
    EXPECT_TRUE(dos.eof(9));
    EXPECT_EQ(dos.lof(9), 0);
    ASSERT_EQ(dos.open_channel(2, "B.TXT", Mode::output), doserr::ok);
    // The mode check works both ways: an output channel cannot be read.
    EXPECT_EQ(dos.line_input(2, s), doserr::bad_file_mode);
    dos.close_all_channels();
    EXPECT_FALSE(dos.channel_open(2));
}

TEST_F(DosChannels, DeviceErrorOnARecord) {
    ASSERT_EQ(dos.open_channel(1, "R.DAT", Mode::random, 4), doserr::ok);
    // Makes the next disk operation fail. The call returns the general device error, and the
    // number given here is read from device_error.
    dos.inject_device_error(2);
    EXPECT_EQ(dos.put_record(1, 1, std::string_view("abcd")), doserr::device);
    EXPECT_EQ(dos.device_error(), std::optional<uint8_t>(2));
}
