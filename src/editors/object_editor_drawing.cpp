// The drawing pass: the text drawn on the 320 x 200 screen in the chosen
// colours, with the error trap in force that reports a failed step and
// disables saving.
#include "app/two_tone_beep.h"
#include "drawing/draw_object.h"
#include "editors/object_editor.h"
#include "editors/screen_object_editor.h"
#include "platform/basic/basic_screen.h"
#include "platform/machine/machine.h"

namespace lanterna::object_editor {

void ObjectEditorState::DrawingPass() {
    SaveEnabled = true;
    const drawing::DrawErrorTrap trap{
        .step_failed = [this](const drawing::DrawFault&) { DrawingError(false); },
        .malformed_circle = [this](const drawing::DrawFault&) { DrawingError(true); },
    };
    g.screen(platform::VideoMode::cga320);
    g.colour(BackgroundValue, PaletteValue);
    // The engine reads the text without consuming it: ObjectText stays as
    // the user wrote it.
    drawing::DrawObject(g, ObjectText, trap);
}

// The report on a black screen in palette 1. After a failed step any key
// goes on with the next piece of the text; after a CIRCLE without ")" only
// the space bar does, and the pass ends.
void ObjectEditorState::DrawingError(bool malformed) {
    platform::Machine& m = platform::pc();
    g.colour(0, 1);
    platform::screen_cls();
    TwoToneBeep();
    g.text(1, 1, "Your DRAW string caused an error ...");
    g.text(3, 1, malformed ? "Press [spacebar] to continue" : "Press any key to continue");
    if (malformed) {
        while (GetKeyCode() != ' ' && !m.quit_requested()) {}
    } else {
        GetKeyCode();
    }
    SaveEnabled = false;
    platform::screen_cls();
}

}  // namespace lanterna::object_editor
