/*
 * Turns a word into eight rows of large letters built from block characters, with a shadow one
 * cell down and to the right. Each output cell is worked out by itself, by asking whether a
 * letter's stroke covers it or covers the cell diagonally above and to the left.
 */
#include <array>
#include <string>
#include <vector>

#include "show/show_parts.h"

namespace lanterna {

namespace {

constexpr int kGlyphRows = 7, kGlyphColumns = 5;
// A letter takes its 5 columns, one more for its shadow and a blank.
constexpr int kLetterWidth = 7;
// One row more than a glyph has, for the shadow of its bottom row.
constexpr int kWordRows = 8;
constexpr int kLeadingBlanks = 10;
constexpr char kFullBlock = char(219);
constexpr char kMediumShade = char(177);

struct Glyph {
    char letter;
    std::array<const char*, kGlyphRows> rows;
};

// The strokes of the letters of the product's name, 5 x 7.
constexpr Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "##..#", "#.#.#", "#..##", "#..##", "#...#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
};

// Only the capitals in the table are found; for any other character the null result leaves its
// seven columns blank.
const Glyph* GlyphOf(char letter) {
    for (const Glyph& g : kGlyphs)
        if (g.letter == letter) return &g;
    return nullptr;
}

}  // namespace

std::vector<std::string> BlockLetters(const std::string& word) {
    const int width = int(word.size()) * kLetterWidth;
    std::vector<std::string> rows(kWordRows, std::string(size_t(width), ' '));
    auto stroke = [&](int row, int column) {
        // The shadow test asks for row - 1 and column - 1, so -1 must count as no stroke, as must
        // row 7 below the glyph.
        if (row < 0 || row >= kGlyphRows || column < 0 || column >= width) return false;
        const Glyph* g = GlyphOf(word[size_t(column / kLetterWidth)]);
        const int x = column % kLetterWidth;
        return g && x < kGlyphColumns && g->rows[size_t(row)][x] == '#';
    };
    for (int row = 0; row < kWordRows; ++row) {
        for (int column = 0; column < width; ++column) {
            // The stroke is tested first, so a shadow never covers a letter. For "L", row 6 has
            // full blocks in columns 0 to 4, and row 7 has only shade, in columns 1 to 5.
            if (stroke(row, column))
                rows[size_t(row)][size_t(column)] = kFullBlock;
            else if (stroke(row - 1, column - 1))
                rows[size_t(row)][size_t(column)] = kMediumShade;
        }
        std::string& r = rows[size_t(row)];
        // Trailing blanks are dropped, so rows differ in length. In an all-blank row the search
        // gives npos, which plus 1 is 0, and just the ten leading blanks remain.
        r = std::string(kLeadingBlanks, ' ') + r.substr(0, r.find_last_not_of(' ') + 1);
    }
    return rows;
}

}  // namespace lanterna
