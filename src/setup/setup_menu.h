// The setup menu: the sub-menu itself, its screen, its actions and the key
// reading they share.
#pragma once

#include <string>
#include <vector>

#include "app/menu.h"

namespace lanterna {

// Called with its menu text table and MenuReturn; draws itself over the
// main menu screen and returns with MenuReturn = FALSE when the user left
// it, TRUE after an action (the main menu is then drawn again and the
// setup menu entered anew).
void SetupMenu(std::vector<std::string>& items, int& MenuReturn);

// Entry k on row 10 + k; hot key light magenta, the rest cyan; echo at 20, 56.
constexpr MenuPlace kSetupMenuPlace{10, 33, 13, 3, 20, 56, 13};

// The menu box over the main menu screen, with its entries and prompt.
void DrawSetupMenu(const std::vector<std::string>& items);
// Entry SetupHighlight in its normal colours.
void ShowSetupItem(const std::vector<std::string>& items);
// Entry SetupHighlight in reverse video, its hot key echoed after the prompt.
void HighlightSetupItem(const std::vector<std::string>& items);

// The notice for an action that needs a slide tray first; action is the
// hot key of C, I, R, M or S. Beeps and stays 3 seconds.
void SnapshotNotice(char action);

// Action C: the title page editor, writing the tray record on Enter in the
// last field.
void TitlePageEditor();
// Action S: one slide's colour chosen on the slide itself and saved.
void SetSlideColour();

}  // namespace lanterna
