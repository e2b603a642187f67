// The actions of the setup menu's entries 1-6. Each checks what it needs
// (a designated slide tray for all but U) and returns when done.
#pragma once

#include <string>

namespace lanterna {

void UseSnapshots();        // U: choose the slide tray
void CreateTitlePage();     // C: the title page editor
void ChooseIntermission();  // I: the intermission files
void ReorganizeSlides();    // R: renumbering and the reorganise menu
void MakeIndex();           // M: the index pages in the page editor
void SetColours();          // S: a colour per slide

// The tray record of ShowName read as ReadTrayRecord reads it (channel 1
// left open); when it cannot be read, channel 1 is closed, a notice names
// the file, and the system's error number comes back.
int ReadShowTray(std::string& title, std::string& producer, std::string& date);

}  // namespace lanterna
