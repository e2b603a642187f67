// The edit screen: the reference table of the drawing commands above the
// page editor, which edits the drawing text in its screen-object mode.
#include <cstdint>

#include "components/toolkit.h"
#include "editors/object_editor.h"
#include "editors/page_editor.h"

namespace lanterna::object_editor {

namespace {

struct ReferenceLine {
    int row;
    int column;
    const char* text;
};

// "\xB3" is the vertical line of the direction diagram.
constexpr ReferenceLine kReference[] = {
    {2, 25, "Cn        Color"},
    {3, 10, "Direction      Mx,y      Move absolute"},
    {4, 10, "---------      M{+-}x,y  Move relative"},
    {5, 10, "Hn  Un  En     An        Angle (1 = 90, 2 = 180, 3 = 270)"},
    {6, 12, "\\ \xB3 /        TAn       Turn angle (-360) to 360)"},
    {7, 10, "Ln- + - Rn     Sn        Scale factor (1 to 255)"},
    {8, 12, "/ \xB3 \\        Pc,b      Paint (color, border)"},
    {9, 10, "Gn  Dn  Fn     B         Move, but do not plot points"},
    {10, 25, "N         Move then return to original position"},
    {12, 9, "n = number of pixels to move.   [] indicates optional parameter."},
    {13, 10, "CIRCLE [STEP] (x,y),radius[,[color],[start][,[end][,aspect]]]]"},
    {14, 6, "aspect must be in the form ypixels/xpixels.  The default aspect is 5/6"},
};

}  // namespace

void ObjectEditorState::ShowReference() {
    components::DRAWBOX(7, 2, 15, 0, 1, 1, 15, 80);
    for (const ReferenceLine& line : kReference)
        components::PRINTAT(line.text, 0, line.row, line.column, 3);
}

// The editor's label "[Esc = view]" leads to the drawing.
void ObjectEditorState::EditText() {
    int top = 16, bottom = 25, left = 1, right = 80;
    int attribute = ScreenSeg == 0xB800 ? 49 : 7;
    int mode = 3;
    uint16_t segment = ScreenSeg;
    PageEditor(top, bottom, left, right, attribute, mode, ObjectName, segment, ObjectText);
}

}  // namespace lanterna::object_editor
