// The menu line under the drawing: edit again, the colours, save, and quit
// with the save question; and the save itself.
#include <string>

#include "app/menu.h"
#include "app/notice.h"
#include "app/two_tone_beep.h"
#include "components/keys.h"
#include "drawing/save_object.h"
#include "editors/object_editor.h"
#include "editors/screen_object_editor.h"
#include "platform/machine/machine.h"

namespace lanterna::object_editor {

namespace {

const std::string kBlankRow(40, ' ');

}  // namespace

// Ends when the user edits again, chooses colours (both begin the cycle
// anew) or quits.
void ObjectEditorState::Menu() {
    g.text(1, 1, kMenuLine);
    Unsaved = true;
    FirstVisit = false;
    for (;;) {
        const int key = GetKeyCode();
        switch (key) {
        case 'e':
        case 'E': return;
        case 'c':
        case 'C': ColourScreen(); return;
        case 's':
        case 'S': Save(); break;
        case 'q':
        case 'Q':
        case components::keys::kEscChar:
            QuitRequested = !Unsaved || SaveQuestion();
            if (QuitRequested) return;
            break;
        default: break;
        }
    }
}

// "Y" writes the menu line again and saves; "N" or Esc (or the host ending
// the program) quits: true. Any other key leaves the question on the
// screen and the menu goes on: false.
bool ObjectEditorState::SaveQuestion() {
    g.text(1, 1, kBlankRow);
    g.text(1, 1, "Do you wish to Save [Y/N]?");
    const std::string key = NextMenuKey();
    if (key == "Y") {
        g.text(1, 1, kMenuLine);
        Save();
        return false;
    }
    return key == "N" || key == components::keys::Esc || key.empty();
}

// A text that holds nothing but blanks, or one that drew with an error, is
// not saved. A save that writes nothing leaves the drawing unsaved.
void ObjectEditorState::Save() {
    const bool blank = ObjectText.find_first_not_of(' ') == std::string::npos;
    if (blank || !SaveEnabled) {
        TwoToneBeep();
        g.colour(0, 1);
        g.text(3, 1, "ERROR - Save Disabled");
        return;
    }
    Unsaved = false;
    if (NoteShown) g.text(2, 1, kBlankRow);
    NoteShown = false;
    const drawing::SaveResult saved =
        drawing::SaveObject(g, platform::pc().dos(), 1, 319, 199, ObjectName, ObjectText);
    switch (saved.status) {
    case drawing::SaveStatus::saved: break;
    case drawing::SaveStatus::saved_blank: SaveNote("Saved, but the picture is blank"); break;
    case drawing::SaveStatus::bad_screen:
    case drawing::SaveStatus::disk_error:
        Unsaved = true;
        if (saved.status == drawing::SaveStatus::disk_error)
            GraphicsDiskNotice(g, ObjectName.substr(0, ObjectName.find('.')) + ".DRA", saved.dos,
                               true);
        else
            TwoToneBeep();
        SaveNote("ERROR - " + ObjectName.substr(0, ObjectName.find('.')) + ".DRA not written");
        break;
    }
}

// Row 2 of the screen lies above the picture (which begins at pixel row
// 17), so a note there never becomes part of a later save.
void ObjectEditorState::SaveNote(const std::string& text) {
    g.text(2, 1, text);
    NoteShown = true;
}

}  // namespace lanterna::object_editor
