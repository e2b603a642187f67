// The text-screen toolkit: direct screen-memory output, boxes, attribute
// runs, screen copies, adapter identification, keyboard states and waits.
//
// Arguments follow the old calling convention: numbers are 16-bit words
// (rows, columns, counts, pages and segments taken as unsigned; colours
// use their low byte); strings are byte strings in code page 437 whose
// length an operation never changes. Results come back through the
// reference arguments; screen operations report no errors.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/disk/dos.h"

namespace components {

// The components' own state, once for the whole run: the toolkit's
// segment and retrace rule, the first item each list box showed last, and
// the disk services' find record.
struct ToolkitState {
    bool segmentChosen = false;
    uint16_t ToolkitSegment = 0xB800;
    bool RetraceWait = true;
    int PickFirstShown = 0;
    int TagFirstShown = 0;
    platform::FindRecord FindRecord;
};
ToolkitState& toolkit();
// The segment the screen operations write to, chosen on first use from
// the equipment byte when SETVSEG has not set it.
uint16_t toolkit_segment();

void PRINTAT(const std::string& text, int page, int row, int column, int attribute);
void SETATTR(int page, int row, int column, int attribute, int count);
void SCRREAD(std::string& text, int page, int row, int column, int count);
void DRAWBOX(int fill, int style, int frame, int page, int top, int left, int bottom, int right);
// A segment of -1 stands for the program's own data: the bytes of
// `program`, with the offset as the index into it (bytes outside it are
// read as 0 and not written).
void MEMCOPY(int sourceSegment, int sourceOffset, int count, int destSegment, int destOffset,
             std::span<uint8_t> program = {});
void VIDTYPE(int& mode, int& columns, int& rows, int& egaMemory, int& flags);
void SETVSEG(int segment);
void KEYSTATE(int& insert, int& caps, int& num, int& scroll, int& alt, int& ctrl, int& leftShift,
              int& rightShift);
void KEYHELD(int& insert, int& caps, int& num, int& scroll, int& alt, int& ctrl, int& leftShift,
             int& rightShift);
void WAITSECS(int seconds);

// Byte offset of (row, column) of a page in text-screen memory, in 16-bit
// arithmetic as the toolkit computes it.
inline uint16_t cell_offset(int page, int row, int column) {
    return uint16_t(uint16_t(page) * 4096u + uint16_t(row - 1) * 160u + uint16_t(column - 1) * 2u);
}

}  // namespace components
