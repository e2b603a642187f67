// LANTERNA's program-wide values: they live for the whole run, and every
// action reads the show's files again, so nothing else carries state from
// one action to the next.
#pragma once

#include <array>
#include <cstdint>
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
constexpr int kTrayRecordSize = 248;

struct State {
    // Start-up values.
    uint16_t ScreenSegment = 0xB800;
    int AdapterFlags = 0;
    int HerculesMode = FALSE;
    SavedCursorShape SavedCursor;
    int MenuReturn = FALSE;
    int MainHighlight = 1;
    std::string CommandLine;  // the program's command line, as one text
    std::string ProgramFileName;  // the running program's own file, looked for at start-up

    // Menu text tables, built once at start-up (entries from index 0 here).
    std::vector<std::string> MainMenuItems;
    std::vector<std::string> SetupMenuItems;
    std::vector<std::string> OtherMenuItems;
    std::vector<std::string> RunMenuItems;
    std::vector<std::string> ReorganizeMenuItems;
    std::array<std::string, 3> TitleLines;

    // ListSpace: four lists of 101 entries shared by the file picker and
    // the pick and tag boxes.
    std::vector<int> CountList;
    std::vector<std::string> NameList;
    std::vector<std::string> ShowList;
    std::vector<int> MarkList;

    // The current show.
    std::string ShowName;
    std::string RenumberedShowName;
    int LastSlide = 0;
    std::array<uint8_t, kTrayRecordSize> TrayRecord{};
    std::array<std::string, 10> IntermissionNames;  // 1-9 used
    std::vector<int> SlideColours;                  // indexed by user slide number, 1..LastSlide+1

    // Run options: for the run only, not saved.
    int AutoAdvance = 0;
    int MusicCycles = 0;
    int DissolveOn = FALSE;
    // The run menu's highlighted entry (1-6, 0 before the first call).
    int RunMenuPosition = 0;

    // Music settings, kept in MusicSettingsFile.
    int MusicTempo = 0;
    int MusicPitch = 0;
    std::string MusicSettingsFile = "MUSICVAL.CFG";

    // The setup menu's highlighted entry (1-7, 0 before the first call) and
    // the tray bar length the renumbering keeps between calls.
    int SetupHighlight = 0;
    int TrayBarLength = 0;
    // The reorganise menu's highlighted entry (1-4, 0 before the first call).
    int ReorganizeHighlight = 0;
    // The other-options menu's highlighted entry (1-4, 0 before the first call).
    int OtherHighlight = 0;

    // Loop flags of actions the user is likely to repeat.
    int ColourLoop = FALSE;
    int TempoLoop = FALSE;
    int RelocateLoop = FALSE;
    int DeleteLoop = FALSE;
    int ViewLoop = FALSE;
};

// The one state of the running program.
State& state();

}  // namespace lanterna
