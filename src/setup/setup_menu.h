// The setup menu's screen, its actions and the key reading they share.
// SetupMenu itself is declared with the other sub-menus in
// shell/sub_menus.h.
#pragma once

#include <string>
#include <vector>

namespace lanterna {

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
