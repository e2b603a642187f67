/*
 * Runs the field editor over a template and turns its fixed-width buffer into a plain string, cut
 * at the end mark the editor leaves.
 */
#include "app/input_field.h"

#include "app/startup_facts.h"
#include "components/editfld.h"

namespace lanterna {

void InputField(const std::string& templ, std::string& result, const int& row, const int& column,
                const int& attribute, int& scan, int& character) {
    // Block cursor while typing over, the lower lines while Insert is on.
    const bool colour = startup().AdapterFlags >= 128;
    const int overCursor = colour ? 0x0007 : 0x000D;
    const int insertCursor = colour ? 0x0407 : 0x050D;
    // The editor takes the field width from the size of result and refuses a longer template, so
    // both get the same length.
    result = std::string(templ.size(), ' ');
    int shift = 0;
    // Position 0 lets the editor start after leading blanks and fill characters.
    int position = 0;
    components::EDITFLD(templ, attribute, overCursor, insertCursor, '_', row, column, 0, 0, 0, 0,
                        shift, scan, character, result, position);
    // There is no NUL when the text fills the whole field.
    const size_t end = result.find('\0');
    if (end != std::string::npos) result.resize(end);
    if (character == 27) result.clear();
}

}  // namespace lanterna
