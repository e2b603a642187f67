// The run menu: the sub-menu itself, its screen and its actions.
#pragma once

#include <string>
#include <vector>

#include "app/menu.h"
#include "app/notice.h"

namespace lanterna {

// Called with its menu text table and MenuReturn; returns with MenuReturn =
// FALSE when the user left it, TRUE after an action.
void RunMenu(std::vector<std::string>& items, int& MenuReturn);

// Entry k on row 11 + k; hot key light red, the rest cyan; echo at 20, 55.
constexpr MenuPlace kRunMenuPlace{11, 34, 12, 3, 20, 55, 12};

// The menu box over the main menu screen, with its entries and prompt.
void DrawRunMenu(const std::vector<std::string>& items);
// Entry RunMenuPosition in its normal colours.
void ShowRunItem(const std::vector<std::string>& items);
// Entry RunMenuPosition in reverse video, its hot key echoed after the prompt.
void HighlightRunItem(const std::vector<std::string>& items);

// The notice for an action that needs a tray first, with its second line.
void ShowNameNotice(const std::string& second, int secondColumn, int seconds);

// U: the slide tray chosen with the file picker.
void ChooseRunTray();
// A and M: a whole number typed into a two-character field over the old
// value, kept in `value` when it lies in 0 ... `highest`.
void SetRunNumber(int& value, int highest, const std::string& title, const std::string& range);
// T: DissolveOn switched and the new state shown for a second.
void ToggleDissolve();
// R: the checks a show needs, then the show.
void StartShow();

}  // namespace lanterna
