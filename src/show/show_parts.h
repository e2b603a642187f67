// The parts of the show that its routines share: the opening, the slide
// loop, the actions of the show keys, the tray's file names, the keys and
// the screens.
#pragma once

#include <string>
#include <vector>

namespace lanterna {

// ---- the opening ------------------------------------------------------------

// From the splash to the "GO" prompt: the splash, the title page from the
// tray record, the names of the tray's files and the three objects.
void OpenShow();
// The splash's content lines: element i is the text of screen row i.
std::vector<std::string> SplashLines();
// A word in block letters, 8 rows of full blocks with a medium-shade
// shadow one column right and one row below each stroke.
std::vector<std::string> BlockLetters(const std::string& word);
// A file name field of the tray record cut before its first zero byte and
// without the blanks around it, with `extension` (".DRA") appended; empty
// when the field holds no name.
std::string TrayFileName(const std::string& field, const std::string& extension);
// The same for a music name, which goes on the player's command line: also
// empty when the name holds a character that no 8.3 file name may hold (a
// blank inside it, ">", "|", ...), so the name is never more than one word.
std::string MusicFileName(const std::string& field);
// ShowName without trailing blanks + ".INX".
std::string IndexFileName();
// ObjectNames and MusicNames from the tray record.
void BuildShowFileNames();
// IntermissionObjects and ObjectTag from the three object files.
void LoadIntermissionObjects();

// ---- the slides ---------------------------------------------------------------

// The slides in manual or automatic mode, until the user quits or the last
// slide's wait has run.
void RunSlideLoop();
// The actions of "G", "I", "B" and "#".
void GoToSlide();
void ShowIndexPages();
void Intermission();
void ToggleSlideNumber();

// ---- keys and screens -----------------------------------------------------------

// One key poll, as KEYPOLL gives it; Escape once the host has asked the
// program to end, so that every wait of the show comes to its end.
std::string PollShowKey();
// Polls until a key comes.
std::string WaitShowKey();
// A one-character key in upper case; an extended key as it is.
std::string UpperKey(std::string key);
// TRUE on a colour display (ScreenSegment B800h).
bool ColourDisplay();
// The 80 x 25 text mode of the display, the cursor hidden.
void TextScreen();
// The 640 x 200 two-colour mode of the slides.
void SlideScreen();

}  // namespace lanterna
