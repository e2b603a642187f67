#include "editors/wrap_text.h"

#include <algorithm>

namespace lanterna::editor {

namespace {

void Trim(std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) {
        s.clear();
        return;
    }
    s = s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The next piece of at most width characters: up to and with the last
// blank that fits, or a hard break when the first width hold no blank.
std::string NextPiece(const std::string& text, size_t width) {
    if (text.size() < width) return text;
    std::string piece = text.substr(0, width);
    while (piece.back() != ' ') {
        if (piece.size() == 1) return text.substr(0, width);
        piece.pop_back();
    }
    return piece;
}

// Removes two adjacent blanks at a time until no two stand together; the
// piece's trailing blanks are left out (the row is padded again).
void DropBlankPairs(std::string& piece) {
    piece.erase(piece.find_last_not_of(' ') + 1);
    for (size_t at = piece.find("  "); at != std::string::npos; at = piece.find("  "))
        piece.erase(at, 2);
}

}  // namespace

void WrapText(std::string& text, int& firstRow, int& /*firstColumn*/, int& lastRow, int& width,
              int& /*attribute*/, std::vector<std::string>& rows) {
    const size_t w = size_t(width);
    Trim(text);
    int filled = firstRow - 1;
    for (;;) {
        ++filled;
        std::string piece = NextPiece(text, w);
        if (text.size() >= w) {
            text.erase(0, piece.size());
            text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
        } else {
            text.clear();
        }
        DropBlankPairs(piece);
        piece.resize(w, ' ');
        if (firstRow <= lastRow && firstRow >= 0 && size_t(firstRow) < rows.size())
            rows[size_t(firstRow)] = piece;
        ++firstRow;
        if (text.empty()) break;
    }
    for (int row = filled + 1; row <= lastRow; ++row)
        if (row >= 0 && size_t(row) < rows.size()) rows[size_t(row)] = std::string(w, ' ');
}

}  // namespace lanterna::editor
