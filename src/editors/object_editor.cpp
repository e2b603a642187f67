// ObjectEditor: its start (a file picked or named anew, its text read, the
// colours chosen), the edit cycle repeated until the user quits, and its
// end, which removes a new file that was never saved.
#include "editors/object_editor.h"

#include <cstdint>
#include <string>

#include "app/file_picker.h"
#include "app/notice.h"
#include "components/basic.h"
#include "components/disk.h"
#include "components/keys.h"
#include "components/services.h"
#include "components/toolkit.h"
#include "drawing/object_file.h"
#include "editors/screen_object_editor.h"
#include "platform/basic/basic_screen.h"
#include "platform/disk/dos.h"
#include "platform/machine/machine.h"

namespace lanterna {

namespace object_editor {

namespace {

using components::PRINTAT;

// An empty file of that name; the system's error number.
int CreateEmpty(platform::Dos& dos, const std::string& name) {
    int handle = -1;
    if (int e = dos.create(name, 0, handle)) return e;
    return dos.close(handle);
}

// The file's length, or -1 when it cannot be opened.
int64_t FileLength(platform::Dos& dos, const std::string& name) {
    int handle = -1;
    if (dos.open(name, 0, handle) != 0) return -1;
    int64_t size = -1;
    if (dos.file_size(handle, size) != 0) size = -1;
    dos.close(handle);
    return size;
}

// The drawing text of the file; false (after a notice) when it cannot be
// read.
bool ReadText(const std::string& name, std::string& text) {
    const drawing::ObjectFileLoad load = drawing::LoadObjectFile(platform::pc().dos(), name);
    if (load.error == drawing::ObjectFileError::too_large) {
        const std::string first = "Cannot read " + name, second = "The file is too large.";
        NotReadyNotice(first, 42 - int(first.size()) / 2, second, 42 - int(second.size()) / 2, 3);
        return false;
    }
    if (load.error != drawing::ObjectFileError::none) {
        DiskNotice(name, load.dos, false);
        return false;
    }
    text = drawing::ReadObjectText(load.text);
    return true;
}

}  // namespace

ObjectChoices& object_choices() {
    static ObjectChoices choices;
    return choices;
}

ObjectEditorState::ObjectEditorState(uint16_t screenSeg)
    : ScreenSeg(screenSeg), g(platform::pc()) {}

void ObjectEditorState::TextMode() {
    platform::pc().set_mode(ScreenSeg == 0xB000 ? platform::VideoMode::mono80
                                                : platform::VideoMode::text80);
}

void ObjectEditorState::Start() {
    TextMode();
    platform::screen_cls();
    QuitRequested = false;
    FirstVisit = true;

    std::string name;
    int key = 0;
    FilePicker("*.DRA", kPickScreenObject, name, key);
    if (key == components::keys::kEscChar) name = AskForFileName();

    name = FileBaseName(name);
    if (name.empty()) {
        QuitRequested = true;
        return;
    }
    NameGiven = true;
    ObjectName = name + ".DRA";
    platform::Dos& dos = platform::pc().dos();
    if (components::EXIST(ObjectName) != components::TRUE) {
        if (int e = CreateEmpty(dos, ObjectName)) {
            DiskNotice(ObjectName, e, true);
            QuitRequested = true;
            return;
        }
    }
    if (!ReadText(ObjectName, ObjectText)) {
        QuitRequested = true;
        return;
    }

    ColourScreen();
    if (QuitRequested) return;
    components::CAPSON();
}

// Edit, draw, then the menu, which ends with "e" or "c" (and the cycle
// begins again) or with the user quitting.
void ObjectEditorState::EditCycle() {
    TextMode();
    ShowReference();
    EditText();
    DrawingPass();
    Menu();
}

void ObjectEditorState::End() {
    TextMode();
    components::CAPSOFF();
    if (!NameGiven) return;
    const std::string document = FileBaseName(ObjectName) + ".DRA";
    if (FileLength(platform::pc().dos(), document) == 0) {
        int result = 0;
        components::FILEDEL(document, result);
    }
}

}  // namespace object_editor

void ObjectEditor(uint16_t& ScreenSeg) {
    object_editor::ObjectEditorState e(ScreenSeg);
    e.Start();
    while (!e.QuitRequested) e.EditCycle();
    e.End();
}

}  // namespace lanterna
