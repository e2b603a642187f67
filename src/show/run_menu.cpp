/*
 * Runs the menu from which a show is chosen, set up and started. A constant table ties hot keys to
 * actions, and DriveMenu works from it. Actions share their data through the current show and the
 * run options, and those that set up a show first check that one has been named.
 */
#include "show/run_menu.h"

#include "app/menu.h"
#include "app/menu_positions.h"
#include "app/run_options.h"
#include "components/basic.h"
#include "show_files/current_show.h"

namespace lanterna {

void ShowNameNotice(const std::string& second, int secondColumn, int seconds) {
    NotReadyNotice("You Must Designate the Show Name", 27, second, secondColumn, seconds);
}

namespace {

// A, M and T need a tray first.
bool HaveTray(const std::string& notice, int column, int seconds) {
    // An empty ShowName means that no tray is chosen yet.
    if (!current_show().ShowName.empty()) return true;
    ShowNameNotice(notice, column, seconds);
    return false;
}

// The actions stand in the order of the letters U, A, M, T, R in hotKeys, so both must change
// together; E, the last letter, has no action here.
constexpr MenuAction kActions[] = {
    [] {
        ChooseRunTray();
        return TRUE;
    },
    [] {
        if (HaveTray("Before You can select Auto Advance!", 26, 3))
            SetRunNumber(run_options().AutoAdvance, 60, "Seconds between Slides.",
                         "0 to 60 Seconds.");
        // TRUE also after a refusal by HaveTray.
        return TRUE;
    },
    [] {
        if (HaveTray("Before You can set Music Cycles!", 27, 3))
            SetRunNumber(run_options().MusicCycles, 20, "Number of Music Cycles.",
                         "0 to 20 Cycles.");
        return TRUE;
    },
    [] {
        if (HaveTray("Before You can Toggle Dissolve!", 27, 1)) ToggleDissolve();
        return TRUE;
    },
    [] {
        // Starting has no HaveTray check at this point, unlike the three actions above.
        StartShow();
        return TRUE;
    },
};

constexpr Menu kRunMenu{.place = kRunMenuPlace,
                        .hotKeys = "UAMTRE",
                        .actions = kActions,
                        .hotKeyHighlight = HotKeyHighlight::redrawn};

}  // namespace

// Every action ends the call with MenuReturn = TRUE, so that the main menu
// is drawn again and the run menu entered anew; leaving gives FALSE.
void RunMenu(std::vector<std::string>& items, int& MenuReturn) {
    MenuPositions& menus = menu_positions();
    MenuReturn = FALSE;
    DrawRunMenu(items);
    // The position is kept between calls, so the highlight returns to the last entry used. A value
    // below 1, or at the exit entry or beyond, becomes 1, and this must happen before the item is
    // highlighted.
    if (menus.RunMenuPosition < 1 || menus.RunMenuPosition >= kRunMenu.exitEntry())
        menus.RunMenuPosition = 1;
    HighlightRunItem(items);
    MenuReturn = DriveMenu(kRunMenu, items, menus.RunMenuPosition);
}

}  // namespace lanterna
