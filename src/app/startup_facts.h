// What LANTERNA learns and builds at start-up and keeps for the whole run:
// the display facts, the saved cursor, the menu text tables, the title
// lines, and the four shared lists of the file picker and the pick and tag
// boxes (ListSpace).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "components/basic.h"

namespace lanterna {

using components::FALSE;
using components::TRUE;

struct SavedCursorShape {
    int start = 6;
    int stop = 7;
    int visible = 1;
};

constexpr int kListEntries = 101;  // indices 0-100

struct StartupFacts {
    uint16_t ScreenSegment = 0xB800;
    int AdapterFlags = 0;
    int HerculesMode = FALSE;
    SavedCursorShape SavedCursor;
    // Set by a sub-menu: TRUE when it returned after an action.
    int MenuReturn = FALSE;
    std::string CommandLine;      // the program's command line, as one text
    std::string ProgramFileName;  // the running program's own file, looked for at start-up

    // Menu text tables, built once at start-up (entries from index 0 here).
    std::vector<std::string> MainMenuItems;
    std::vector<std::string> SetupMenuItems;
    std::vector<std::string> OtherMenuItems;
    std::vector<std::string> RunMenuItems;
    std::vector<std::string> ReorganizeMenuItems;
    std::array<std::string, 3> TitleLines;

    // ListSpace: four lists of 101 entries.
    std::vector<int> CountList;
    std::vector<std::string> NameList;
    std::vector<std::string> ShowList;
    std::vector<int> MarkList;
};

StartupFacts& startup();

// The main, setup, other-options and run menu tables; the reorganise table.
void FillMenuTables();
void FillReorganizeMenu();

}  // namespace lanterna
