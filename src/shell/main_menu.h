// The main menu: its screen, its entries and highlight, its loop and the
// calls of the sub-menus.
#pragma once

#include <string>

#include "app/menu.h"

namespace lanterna {

// The banner line of the title box: 54 characters.
extern const std::string kBanner;

// Entry k on row 9 + k; hot key yellow, the rest cyan; echo at 16, 49.
constexpr MenuPlace kMainMenuPlace{9, 33, 14, 3, 16, 49, 14};

void DrawMainMenu();
// Entry MainHighlight in its normal colours.
void ShowMainItem();
// Entry MainHighlight in the highlight, its hot key echoed after the prompt.
void HighlightMainItem();
// Reads keys until the user quits; returns the exit code.
int MainLoop();
// Calls sub-menu 1 (setup), 2 (other options) or 3 (run) with its table
// until it returns with MenuReturn = FALSE, redrawing the main menu after
// each return.
void EnterSubMenu(int which);
// Colours and cursor back as they were; returns the exit code.
int Quit();

}  // namespace lanterna
