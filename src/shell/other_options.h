// The other-options menu: its screen, keys and actions.
#pragma once

#include <string>
#include <vector>

#include "app/menu.h"

namespace lanterna {

// Called with its menu text table and MenuReturn; returns with MenuReturn =
// FALSE when the user left it, TRUE after an action.
void OtherOptionsMenu(std::vector<std::string>& items, int& MenuReturn);

// Entry k on row 11 + k; hot key light green, the rest cyan; echo at 18, 52.
constexpr MenuPlace kOtherMenuPlace{11, 35, 10, 3, 18, 52, 10};

// The menu box with its entries, rule and prompt line.
void DrawOtherMenu(const std::vector<std::string>& items);
// Entry OtherHighlight in its normal colours.
void ShowOtherItem(const std::vector<std::string>& items);
// Entry OtherHighlight highlighted, its hot key echoed after the prompt.
void HighlightOtherItem(const std::vector<std::string>& items);

void SetTempoPitch();  // S: tempo and pitch, saved and tried on the test tune
void CreateMusic();    // C: music files made, edited and played

}  // namespace lanterna
