// WrapText: a long text laid out on rows of a fixed width, broken after the
// last blank that fits (or inside a word that does not fit a row at all).
#pragma once

#include <string>
#include <vector>

namespace lanterna::editor {

// Lays `text` out on rows[firstRow] .. rows[lastRow], each exactly `width`
// characters; the rows after the text become blanks and pieces below
// lastRow are lost. Inside each piece, pairs of adjacent blanks are taken
// out. text and firstRow are consumed; firstColumn and attribute are not
// used (the caller displays the rows).
void WrapText(std::string& text, int& firstRow, int& firstColumn, int& lastRow, int& width,
              int& attribute, std::vector<std::string>& rows);

}  // namespace lanterna::editor
