// The screen object file (.DRA): a text file, lines ended by CR LF.
//
//   ' robot                         the base name, lower case
//   ' CODE "<70 characters>"        the drawing text in pieces of 70
//   ...
//   '                               a single apostrophe
//   N,0,0,W,H                       words, offsets, extents
//   <word>,<word>,...               the image block in hexadecimal words
//   (a single blank)
//
// The editor reads back the text (the "CODE" lines); the show reads the
// image block after the "'" line. Both readers work on the file's text
// and never trust its numbers: a count, an item or an image that cannot
// be right is an error, not a read past the end of anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Dos;
}

namespace lanterna::drawing {

// Characters of the drawing text on one "CODE" line.
inline constexpr size_t kCodePiece = 70;
// The most words an image may have: a block of the whole 320 x 200 screen
// (2 header words and 200 rows of 80 bytes). A file that declares more is
// refused.
inline constexpr size_t kMaxObjectWords = 8002;
// The largest file the loader reads: the text of a whole-screen image and a
// long drawing text fit many times over.
inline constexpr size_t kMaxObjectFileBytes = 1 << 20;

// The numbers after the "'" line.
struct ObjectHeader {
    int words = 0;  // N: words of the image block
    int offset_x = 0, offset_y = 0;
    int extent_x = 0, extent_y = 0;  // width and height of the picture, each plus one
    bool operator==(const ObjectHeader&) const = default;
};

// The base name for the first line: the file name without its drive
// prefix and extension, in lower case; "xxxxxx" when that is empty.
std::string ObjectBaseName(std::string_view file_name);

// The whole file. The text loses its trailing blanks and is cut into
// pieces of 70 characters; the words are written in upper-case hex
// without leading zeros.
std::string FormatObjectFile(std::string_view base_name, std::string_view text,
                             const ObjectHeader& header, std::span<const uint16_t> words);

// The drawing text of a file: from every line that holds "CODE", the
// characters between its first and second double quote, in file order. A
// line with only one double quote gives the rest of the line after it; a
// line with none gives nothing.
std::string ReadObjectText(std::string_view file);

enum class ObjectFileError : uint8_t {
    none = 0,
    no_image,        // no line that is a single "'"
    bad_header,      // fewer than five numbers after it, or one that is not a number
    bad_count,       // n below 1 or above kMaxObjectWords
    bad_word,        // an item that is not a hexadecimal word (0 to FFFF)
    too_many_words,  // more items than the n + 1 words of the image
    bad_image,       // the block's own width and height do not fit the screen or its words
    unreadable,      // the file could not be opened or read (see `dos`)
    too_large,       // the file is longer than kMaxObjectFileBytes
};

struct ObjectImage {
    std::string tag;  // the file's first line as it stands
    ObjectHeader header;
    // n + 1 words (0 to n): the image block, with zeros where the file
    // holds fewer items.
    std::vector<uint16_t> words;
};

struct ObjectImageRead {
    ObjectImage image;  // cleared on an error, but for the tag
    ObjectFileError error = ObjectFileError::none;
    size_t line = 0;  // the line (from 1) where the error was found
    bool ok() const { return error == ObjectFileError::none; }
};

// The image of a file: lines up to one that, trimmed of blanks, is a
// single "'"; then n, OffsetX, OffsetY, ExtentX, ExtentY and the words,
// items separated by commas, blanks or line ends. n is rounded to a whole
// number, the placement numbers too.
ObjectImageRead ReadObjectImage(std::string_view file);

struct ObjectFileLoad {
    std::string text;
    ObjectFileError error = ObjectFileError::none;
    int dos = 0;  // the disk's error number with `unreadable`
};

// The text of a file read through the emulated disk, its bytes as they
// stand (both readers take a 1Ah byte as the end of the file).
ObjectFileLoad LoadObjectFile(platform::Dos& dos, const std::string& name);

}  // namespace lanterna::drawing
