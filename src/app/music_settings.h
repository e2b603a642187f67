// The music settings, kept in MusicSettingsFile, and the player's command
// lines built from them.
#pragma once

#include <string>

#include "components/basic.h"

namespace lanterna {

using components::FALSE;
using components::TRUE;

struct MusicSettings {
    int MusicTempo = 0;
    int MusicPitch = 0;  // 0 until known
    std::string MusicSettingsFile = "MUSICVAL.CFG";
};

MusicSettings& music_settings();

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
