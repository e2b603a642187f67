// The actions of the setup menu's entries 1-6. Each checks what it needs
// (a designated slide tray for all but U) and returns when done.
#pragma once

namespace lanterna {

void UseSnapshots();        // U: choose the slide tray
void CreateTitlePage();     // C: the title page editor
void ChooseIntermission();  // I: the intermission files
void ReorganizeSlides();    // R: renumbering and the reorganise menu
void MakeIndex();           // M: the index pages in the page editor
void SetColours();          // S: a colour per slide

}  // namespace lanterna
