// InputField: one text field edited with the field editor over a
// template of "_" (its length is the field's width, its characters the
// initial content). result receives the text up to its last character
// that is neither blank nor "_", or "" when the field was left with Esc;
// scan and character tell the key that ended the editing.
#pragma once

#include <string>

namespace lanterna {

void InputField(const std::string& templ, std::string& result, const int& row, const int& column,
                const int& attribute, int& scan, int& character);

}  // namespace lanterna
