// The files of a show and the program-wide values that mirror them: slide
// file names, the 248-byte tray record (.TIT), the slide colours (.CLR)
// and the index pages (.INX).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lanterna {

// ---- slide files ----------------------------------------------------------

// File numbers run 0-999.
constexpr int kHighestFileNumber = 999;
// base + "." + the file number in three digits with leading zeros
// (0 -> "000", 999 -> "999").
std::string NumberedFileName(const std::string& base, int fileNumber);
// The file of user slide number `slide` (slide 1 is ShowName.000).
std::string SlideFileName(int slide);

// ---- the tray record ------------------------------------------------------

// Offsets and widths of the tray record's fields.
namespace tray {
constexpr int kTitle = 0, kTitleWidth = 78;
constexpr int kProducer = 78, kProducerWidth = 78;
constexpr int kDate = 156, kDateWidth = 18;
constexpr int kLastSlide = 174;  // signed 16-bit, little-endian
constexpr int kAnimationNames = 176, kMusicNames = 200, kNameWidth = 8;
constexpr int kAnimations = 3, kMusics = 6;
// The tray record is always record 1 on file channel 1.
constexpr int kChannel = 1;
}  // namespace tray

// Opens fileName (ShowName + ".TIT"; created empty when missing) as random
// channel 1 with 248-byte records and reads record 1 into TrayRecord (a
// short file reads as zero bytes for the rest). title, producer and date
// come back cut at their first zero byte and without trailing blanks;
// LastSlide (held to 0-999, the file numbers a slide can have) and
// IntermissionNames 1-9 are set from the record. Channel 1
// stays open: the caller writes the record back (WriteTrayRecord) or
// closes it (CloseTrayRecord). The result is the system's error number
// (0 when the record was read).
int ReadTrayRecord(const std::string& fileName, std::string& title, std::string& producer,
                   std::string& date);
// Fills a text field of TrayRecord from the left with value, padded with
// blanks to its width; a longer value is cut.
void SetTrayText(int offset, int width, const std::string& value);
// Puts LastSlide into TrayRecord.
void SetTrayLastSlide(int lastSlide);
// The text of a field as it stands (width bytes, not cut or trimmed).
std::string TrayText(int offset, int width);
// Writes TrayRecord as record 1 of channel 1's file (the file written
// whole, see Dos::create) and closes the channel; a
// write that came short gives disk_full.
int WriteTrayRecord();
// The same without closing the channel.
int PutTrayRecord();
// Closes channel 1 without writing.
void CloseTrayRecord();
// The LastSlide field of the record in trayFile, read without opening it
// for writing and without changing TrayRecord.
int ReadRecordLastSlide(const std::string& trayFile, int& lastSlide);
// lastSlide written into the record of trayFile (read, changed and written
// back in place on channel 1, which is closed again); TrayRecord is not
// changed.
int WriteRecordLastSlide(const std::string& trayFile, int lastSlide);

// ---- slide colours ----------------------------------------------------------

constexpr int kDefaultColour = 7;

// The two ways a colour line is written: "7" and " 7 ".
enum class ColourForm { alone, padded };
// The text of one colour line in that form, without the line end.
std::string ColourLine(int colour, ColourForm form);

// Loads SlideColours from ShowName.CLR for slides 1 ... LastSlide + 1.
// Without the file every slide gets 7 and no file is made. A file with
// fewer numbers than slides gains a " 7 " line for each slide it lacks
// (all of them, or none when the disk is full).
// Blanks around a number and blank lines are skipped; text that is no
// number reads as 0. Returns the system's error number of the file work.
int LoadSlideColours();
// The same without touching the file: a slide the file does not hold
// gets colour 7.
int ReadSlideColours();
// Rewrites ShowName.CLR from the start with entries 1 ... LastSlide + 1,
// one a line in the given form. The file is written whole: should it fail,
// the old file stays as it was.
int WriteSlideColours(ColourForm form);
// The same in two steps, for changes that must go with others: the new
// file is written but not yet in place (channel 2 stays open) until
// CommitSlideColours puts it in place, or DropSlideColours leaves the old
// file as it was. A failed StageSlideColours has dropped it already.
int StageSlideColours(ColourForm form);
int CommitSlideColours();
void DropSlideColours();
// StageSlideColours for the colour file fileName with these lines, in
// order.
int StageColourFile(const std::string& fileName, const std::vector<int>& colours, ColourForm form);

// ---- index pages ------------------------------------------------------------

constexpr int kPageRecordSize = 1794;  // 23 lines of 78 characters
// The number of whole index pages in fileName (0 when it does not exist).
int IndexPageCount(const std::string& fileName);

}  // namespace lanterna
