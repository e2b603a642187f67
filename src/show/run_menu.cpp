#include "components/keys.h"
#include "components/basic.h"
#include "app/menu_items.h"
#include "show/run_menu.h"
#include "app/menu_positions.h"
#include "app/run_options.h"
#include "show_files/current_show.h"

namespace lanterna {

namespace keys = components::keys;

namespace {

constexpr int kExitEntry = 6;
constexpr const char* kHotKeys = "UAMTR";

// The action of entry 1-5 (U A M T R); A, M and T need a tray first.
void RunAction(int entry) {
    CurrentShow& show = current_show();
    RunOptions& run = run_options();
    if (entry >= 2 && entry <= 4 && show.ShowName.empty()) {
        if (entry == 2) ShowNameNotice("Before You can select Auto Advance!", 26, 3);
        if (entry == 3) ShowNameNotice("Before You can set Music Cycles!", 27, 3);
        if (entry == 4) ShowNameNotice("Before You can Toggle Dissolve!", 27, 1);
        return;
    }
    switch (entry) {
    case 1: ChooseRunTray(); break;
    case 2: SetRunNumber(run.AutoAdvance, 60, "Seconds between Slides.", "0 to 60 Seconds."); break;
    case 3: SetRunNumber(run.MusicCycles, 20, "Number of Music Cycles.", "0 to 20 Cycles."); break;
    case 4: ToggleDissolve(); break;
    case 5: StartShow(); break;
    default: break;
    }
}

}  // namespace

// Every action ends the call with MenuReturn = TRUE, so that the main menu
// is drawn again and the run menu entered anew; leaving gives FALSE.
void RunMenu(std::vector<std::string>& items, int& MenuReturn) {
    MenuPositions& menus = menu_positions();
    MenuReturn = FALSE;
    DrawRunMenu(items);
    if (menus.RunMenuPosition < 1 || menus.RunMenuPosition >= kExitEntry) menus.RunMenuPosition = 1;
    HighlightRunItem(items);
    for (;;) {
        const std::string key = NextMenuKey();
        if (key.empty() || key == keys::Esc) return;  // empty: the host asked the program to end
        if (key == keys::Up || key == keys::Down) {
            ShowRunItem(items);
            if (key == keys::Up)
                menus.RunMenuPosition = menus.RunMenuPosition <= 1 ? kExitEntry : menus.RunMenuPosition - 1;
            else
                menus.RunMenuPosition = menus.RunMenuPosition >= kExitEntry ? 1 : menus.RunMenuPosition + 1;
            HighlightRunItem(items);
            continue;
        }
        int entry = 0;
        if (key == keys::Enter) {
            if (menus.RunMenuPosition == kExitEntry) return;
            entry = menus.RunMenuPosition;
        } else if (key == "E") {
            menus.RunMenuPosition = kExitEntry;
            return;
        } else if (key.size() == 1) {
            for (int k = 1; k < kExitEntry; ++k)
                if (key[0] == kHotKeys[k - 1]) entry = k;
        }
        if (entry == 0) continue;
        ShowRunItem(items);
        menus.RunMenuPosition = entry;
        MenuReturn = TRUE;
        RunAction(entry);
        return;
    }
}

}  // namespace lanterna
