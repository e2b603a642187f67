// The other-options menu's screen, keys and actions, and the music
// settings with the player's command lines.
#pragma once

#include <string>
#include <vector>

namespace lanterna {

// The menu box with its entries, rule and prompt line.
void DrawOtherMenu(const std::vector<std::string>& items);
// Entry OtherHighlight in its normal colours.
void ShowOtherItem(const std::vector<std::string>& items);
// Entry OtherHighlight highlighted, its hot key echoed after the prompt.
void HighlightOtherItem(const std::vector<std::string>& items);

void SetTempoPitch();  // S: tempo and pitch, saved and tried on the test tune
void CreateMusic();    // C: music files made, edited and played

// MusicTempo and MusicPitch from MusicSettingsFile; a number that is not
// there leaves its value. Gives a DiskResult-style error number (0 ok).
int ReadMusicSettings();
// MusicSettingsFile rewritten as one line " T , P " with CR LF.
int WriteMusicSettings();

// A whole number as decimal text without blanks ("10", "-2").
std::string Decimal(int n);
// "TRILLO.EXE " + file + " " + tempo + " " + pitch + " > NUL".
std::string PlayerCommand(const std::string& file);
// Runs the player on file with the current settings and waits for it.
void PlayMusic(const std::string& file);

}  // namespace lanterna
