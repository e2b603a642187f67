// Slide reorganisation as the setup menu calls it: the renumbering that
// makes a tray's slide files contiguous, and the reorganise menu with its
// relocate, delete and view actions.
#pragma once

#include <string>
#include <vector>

#include "show_files/slide_move.h"

namespace lanterna {

// Makes the current tray's slide numbering contiguous (once per show and
// run; later calls only draw the tray bar again), writes LastSlide into the
// tray record and draws the tray as a bar; trayBarLength is the bar's
// length in columns, kept between calls.
void RenumberSlides(int& trayBarLength);
// The reorganise menu; MenuReturn comes back TRUE after an action, so that
// the caller renumbers and enters the menu again, FALSE when the user left
// it or the show lost its last slide.
void ReorganizeMenu(int& trayBarLength, int& MenuReturn);

// ---- the menu's parts -------------------------------------------------------

// The menu box over the tray bar, its entries and prompt.
void DrawReorganizeMenu();
// Entry ReorganizeHighlight in its normal colours, or highlighted with its
// hot key echoed after the prompt.
void ShowReorganizeItem();
void HighlightReorganizeItem();

// Positions of a slide number prompt for this many slides: 1 up to 9, 2 up
// to 99, 4 for 1000, else 3.
int SlideNumberWidth(int slides);
// The help line under an action's box, for LastSlide + 1 slides.
void ReorganizeHelpLine();
// A slide number 1 ... LastSlide + 1 typed at row, column; an empty answer
// asks again, one out of range beeps and asks again. -1 after Esc (or when
// the host asked the program to end).
int AskReorganizeNumber(int row, int column);

// The actions; each gives the menu's MenuReturn.
int RelocateSlide();
int DeleteSlide();
int ViewASlide();

// The file work of the actions, without screens: slide a (1-based) moved in
// front of slide b, with the colours following; slide d deleted and the
// slides after it moved down. Each is all or nothing, under a journal
// (show_files/slide_move.h): the new colour file is written (not yet in
// place) and the tray record read before any slide file moves, and should
// a step fail (a rename refused, the colour file or the record not
// written) what was done is undone, so that slides, colours and the tray
// record agree, as they were or as they are meant to be; an interruption
// is put right at the next start. A colour file or record that cannot be
// read or written is named in a notice; a rename that fails is not
// reported. Nothing moves while a TEMPSLID.SHO is in the way.
void MoveSlideFiles(int a, int b);
// DeleteSlideFiles gives FALSE when the show lost its last slide, else TRUE.
int DeleteSlideFiles(int d);

// LastSlide written into the tray record of ShowName (the record is read
// first, which loads its old value, so the new one is kept aside); false,
// after a notice, when the record could not be read or written.
bool WriteLastSlide();

// ---- shared by the actions' file work ---------------------------------------------

// SlideColours for slides 1 ... LastSlide + 1, read for a change of the
// colour file; `present` tells whether the show has one. False, after a
// notice, when it could not be read.
bool ReadColoursForChange(bool& present);
// The colours of slides 1 ... LastSlide + 1, in order.
std::vector<int> ColoursInOrder();
// CarryOutSlideMove, with the notice of a file that could not be read or
// written; true when the tray is as planned.
bool CarryOutMove(const SlideMove& move);

}  // namespace lanterna
