// The screen object editor's state and its steps. The background and
// palette choices last from one use of the editor to the next; everything
// else is made afresh for each use.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/graphics/graphics.h"

namespace lanterna::object_editor {

// The choices kept between uses: entries of ColourNames and PaletteNames.
struct ObjectChoices {
    int BackgroundChoice = 10;  // "Bright Blue"
    int PaletteChoice = 1;      // "Palette 0"
};
ObjectChoices& object_choices();

// A name of the colour screen (14 characters) and the value it stands for.
struct NamedValue {
    const char* name;
    int value;
};
// Entry i (from 1) at index i - 1.
extern const std::array<NamedValue, 16> ColourNames;
extern const std::array<NamedValue, 2> PaletteNames;

// Key codes as GetKeyCode gives them.
constexpr int kUpCode = 72 * 256, kDownCode = 80 * 256;

// The menu line on the graphics screen.
inline const std::string kMenuLine = "[E]dit, [C]olor, [S]ave, [Esc] = [Q]uit ";

// One use of the editor.
class ObjectEditorState {
public:
    explicit ObjectEditorState(uint16_t screenSeg);

    uint16_t ScreenSeg;
    std::string ObjectName;  // NAME.DRA; the page editor cuts it to NAME
    std::string ObjectText;
    bool NameGiven = false;
    bool SaveEnabled = true;
    bool Unsaved = false;
    bool FirstVisit = true;
    bool QuitRequested = false;
    bool NoteShown = false;  // a note of the last save stands on text row 2
    int BackgroundValue = 0;
    int PaletteValue = 0;
    platform::Graphics g;

    // ---- start, the edit cycle and the end (object_editor.cpp) ----
    void Start();
    void EditCycle();
    void End();
    void TextMode();

    // ---- the colour screen (object_editor_colours.cpp) ----
    void ColourScreen();

    // ---- the reference table and the text (object_editor_text.cpp) ----
    void ShowReference();
    void EditText();

    // ---- the drawing pass (object_editor_drawing.cpp) ----
    void DrawingPass();
    void DrawingError(bool malformed);

    // ---- the menu and save (object_editor_menu.cpp) ----
    void Menu();
    bool SaveQuestion();
    void Save();
    void SaveNote(const std::string& text);
};

}  // namespace lanterna::object_editor
