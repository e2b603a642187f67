/*
 * Checks the text format that holds a drawing: a tag line, the drawing text cut into quoted CODE
 * lines, a lone apostrophe, a header of five decimal numbers, and the image as hexadecimal words.
 * FormatObjectFile writes it, while ReadObjectText and ReadObjectImage each take their own part
 * out of the same file contents. The reading tests cover both what the writer produces and looser
 * spellings, then the error and line reported for images that are refused. LoadObjectFile is
 * tested last, on real files in a scratch directory.
 */
#include "drawing/object_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/disk/dos.h"
#include "platform/dos_test_support.h"
#include "platform/machine/machine.h"

using namespace lanterna::drawing;

namespace {

// A text of n characters that shows where each piece starts.
std::string numbered_text(size_t n) {
    // Pieces of 70 start at different letters: index 0 is A, 70 is S (70 % 26 = 18) and 140 is K,
    // so swapped or shifted pieces would show.
    std::string s;
    for (size_t i = 0; i < n; ++i) s += char('A' + i % 26);
    return s;
}

TEST(ObjectFile, WritesTheLinesInOrder) {
    // 150 characters make pieces of 70, 70 and 10.
    const std::string text = numbered_text(150);
    const std::vector<uint16_t> words = {0x0A, 0, 0xFFFF, 0x1234};
    const std::string want =
        "' robot\r\n"
        "' CODE \"" +
        text.substr(0, 70) +
        "\"\r\n"
        "' CODE \"" +
        text.substr(70, 70) +
        "\"\r\n"
        "' CODE \"" +
        text.substr(140) +
        "\"\r\n"
        "'\r\n"
        "4,0,0,22,12\r\n"
        "A,0,FFFF,1234\r\n"
        " \r\n";
    // The three blanks added here must not appear in the file: blanks at the end of the text are
    // dropped. Header numbers are written in decimal, words in hexadecimal without leading zeros.
    EXPECT_EQ(FormatObjectFile("robot", text + "   ", {4, 0, 0, 22, 12}, words), want);
}

TEST(ObjectFile, BaseNameOfTheFirstLine) {
    // A drive and everything from the first dot on are dropped and the rest is put in lower case.
    // If nothing is left, six x's stand in, so the tag line is never without a name.
    const std::pair<std::string, std::string> cases[] = {
        {"ROBOT.DRA", "robot"}, {"C:Robot.dra", "robot"}, {"MyPic", "mypic"}, {"", "xxxxxx"},
        {".DRA", "xxxxxx"},     {"C:", "xxxxxx"},         {"A.B.C", "a"},
    };
    for (const auto& [name, base] : cases) EXPECT_EQ(ObjectBaseName(name), base) << name;
}

TEST(ObjectFile, TextComesFromTheCodeLines) {
    // A piece runs from the first quote to the second, or to the end of the line, and pieces are
    // joined with nothing between them; the blank in "U20 " therefore has to survive. CODE counts
    // in capitals only, and the byte 1A ends the text even in mid-file.
    const std::pair<std::string, std::string> cases[] = {
        {"' x\r\n' CODE \"U20 \"\r\n' CODE \"R5\"\r\n'\r\n4,0,0,2,2\r\n", "U20 R5"},
        {"' CODE \"a\" and \"b\"\n' CODE \"c\"",
         "ac"},  // LF line ends; second quote ends the piece
        {"' CODE \"open to the end  \r' CODE\r", "open to the end  "},  // one quote; none
        {"' \"not code\"\r\n' code \"lower case\"\r\n", ""},
        {"' CODE \"kept\"\r\n\x1A' CODE \"after the end\"\r\n", "kept"},
        {"", ""},
    };
    for (const auto& [file, text] : cases) EXPECT_EQ(ReadObjectText(file), text) << file;
}

TEST(ObjectFile, ImageAfterTheApostropheLine) {
    // The block opens with the width in bits and the height in rows: 4 bits are 2 pixels of 2 bits
    // each. The header's last two numbers are one more than the size, hence 3 and 2.
    const std::vector<uint16_t> words = {4, 1, 0xC0C0, 0x3};
    const std::string file = FormatObjectFile("robot", "U20", {4, 0, 0, 3, 2}, words);
    const ObjectImageRead r = ReadObjectImage(file);
    ASSERT_TRUE(r.ok()) << int(r.error) << " on line " << r.line;
    EXPECT_EQ(r.image.tag, "' robot");
    EXPECT_EQ(r.image.header, (ObjectHeader{4, 0, 0, 3, 2}));
    // The count is the highest index, not the size: 4 gives indexes 0 to 4, and the word the file
    // does not supply stays zero.
    EXPECT_EQ(r.image.words, (std::vector<uint16_t>{4, 1, 0xC0C0, 0x3, 0}));  // n + 1 words

    // Other spellings the free-format reading allows.
    struct Case {
        std::string file;
        ObjectHeader header;
        std::vector<uint16_t> words;
    };
    // Blanks separate as commas do, hexadecimal may be in lower case, and the header may run over
    // two lines. Its numbers are rounded, halves to even, so 4.4 gives 4 and 2.5 gives 2.
    const Case cases[] = {
        {"tag\n  '  \n 4 , 0 , 0 , 3 , 2 \n4 1\nc0c0,3", {4, 0, 0, 3, 2}, {4, 1, 0xC0C0, 3, 0}},
        {"'\r\n4.4,-1,2,3\r\n2.5\r\n4,1,C0,0,0\r\n",
         {4, -1, 2, 3, 2},
         {4, 1, 0xC0, 0, 0}},  // n + 1 items
        {"'\r\n8,0,0,2,2\r\n2,1,00C0,",
         {8, 0, 0, 2, 2},
         {2, 1, 0xC0, 0, 0, 0, 0, 0, 0}},  // fewer: zeros
    };
    for (const auto& c : cases) {
        const ObjectImageRead q = ReadObjectImage(c.file);
        EXPECT_TRUE(q.ok()) << c.file << ": " << int(q.error) << " line " << q.line;
        EXPECT_EQ(q.image.header, c.header) << c.file;
        EXPECT_EQ(q.image.words, c.words) << c.file;
    }
}

TEST(ObjectFile, BadImagesAreRefusedWhereTheyGoWrong) {
    struct Case {
        std::string file;
        ObjectFileError error;
        // Where reading stopped, counted from 1. It is 0 for an empty file and for one that ends
        // right after the apostrophe.
        size_t line;
    };
    // A header that cannot be read differs from a count that is read but unusable. A count of 4
    // allows 5 words, so the sixth, on the fifth line, is one too many. Sizes are hexadecimal: 282
    // is 642 bits or 321 pixels, one beyond the screen's 320. A0,2 means two rows of 20 bytes,
    // more than the 10 bytes that 5 words hold.
    const Case cases[] = {
        {"", ObjectFileError::no_image, 0},
        {"' x\r\n' CODE \"U\"\r\n", ObjectFileError::no_image, 2},
        {"''\r\n4,0,0,2,2\r\n4,1,0,0", ObjectFileError::no_image, 3},
        {"'\r\n", ObjectFileError::bad_header, 0},
        {"'\r\n4,0,0\r\n", ObjectFileError::bad_header, 2},
        {"'\r\nx,0,0,2,2\r\n", ObjectFileError::bad_header, 2},
        {"'\r\n4,,0,2,2\r\n", ObjectFileError::bad_header, 2},
        {"'\r\n4,0,0,2,99999\r\n", ObjectFileError::bad_header, 2},
        {"'\r\n0,0,0,2,2\r\n", ObjectFileError::bad_count, 2},
        {"'\r\n-5,0,0,2,2\r\n", ObjectFileError::bad_count, 2},
        {"'\r\n8003,0,0,2,2\r\n", ObjectFileError::bad_count, 2},
        {"'\r\n1E300,0,0,2,2\r\n", ObjectFileError::bad_count, 2},
        {"'\r\n4,0,0,2,2\r\n2,1,G,0\r\n", ObjectFileError::bad_word, 3},
        {"'\r\n4,0,0,2,2\r\n2,1,10000\r\n", ObjectFileError::bad_word, 3},
        {"'\r\n4,0,0,2,2\r\n2,1,,0\r\n", ObjectFileError::bad_word, 3},
        {"'\r\n4,0,0,2,2\r\n2,1,-1\r\n", ObjectFileError::bad_word, 3},
        {"'\r\n4,0,0,2,2\r\n2,1\r\n0,0,0\r\n0\r\n", ObjectFileError::too_many_words, 5},
        {"'\r\n4,0,0,2,2\r\n0,1,0,0\r\n", ObjectFileError::bad_image, 3},  // no width
        {"'\r\n4,0,0,2,2\r\n2,201,0,0\r\n", ObjectFileError::bad_image,
         3},  // taller than the screen
        {"'\r\n4,0,0,2,2\r\n282,1,0,0\r\n", ObjectFileError::bad_image, 3},  // wider
        {"'\r\n4,0,0,2,2\r\nA0,2,0,0\r\n", ObjectFileError::bad_image, 3},  // rows beyond its words
    };
    for (const auto& c : cases) {
        const ObjectImageRead r = ReadObjectImage(c.file);
        EXPECT_EQ(r.error, c.error) << c.file;
        EXPECT_EQ(r.line, c.line) << c.file;
        // Words read before the error must not be left behind for a caller to draw.
        EXPECT_TRUE(r.image.words.empty()) << c.file;
    }
    // The tag is available even when there is no image to read.
    EXPECT_EQ(ReadObjectImage("' tag\r\nno picture").image.tag, "' tag");
}

TEST(ObjectFile, LoadsThroughTheDisk) {
    // Declared before the Dos object, so the directory outlives it.
    dostest::ScratchDir dir;
    platform::Machine m;
    platform::Dos dos(m);
    const std::string bytes = "' robot\r\n' CODE \"U20\"\r\n'\r\n4,0,0,2,2\r\n2,1,C0,0\r\n \r\n";
    dostest::write_file(dir.path() / "ROBOT.DRA", bytes);
    // The name is found although the file on disk is in capitals.
    const ObjectFileLoad ok = LoadObjectFile(dos, "robot.dra");
    EXPECT_EQ(ok.error, ObjectFileError::none);
    EXPECT_EQ(ok.text, bytes);

    const ObjectFileLoad missing = LoadObjectFile(dos, "NONE.DRA");
    // The object error says only that reading failed; the DOS code beside it says why.
    EXPECT_EQ(missing.error, ObjectFileError::unreadable);
    EXPECT_EQ(missing.dos, platform::doserr::file_not_found);

    // One byte over the limit, the smallest size that has to be refused.
    dostest::write_file(dir.path() / "BIG.DRA", std::string(kMaxObjectFileBytes + 1, 'x'));
    EXPECT_EQ(LoadObjectFile(dos, "BIG.DRA").error, ObjectFileError::too_large);
}

}  // namespace
