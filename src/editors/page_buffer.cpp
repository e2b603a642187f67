/*
 * Edits a page of fixed-width text rows in memory. Every edit rebuilds whole rows and hands them
 * to SetRow, which restores the width and marks the row as changed until TakeChanged collects the
 * marks. Typing and tabs give what falls off a row's end to ParagraphPush, while ParagraphPull
 * joins the rows into one stream and cuts it again. Row numbers index the vector unchecked, so
 * callers must keep them on the page.
 */
#include "editors/page_buffer.h"

#include <algorithm>

namespace lanterna::editor {

namespace {

const std::string kBlankRow(kRowWidth, ' ');

// The index into a row of the character at a screen column.
size_t IndexOf(int column) { return size_t(std::clamp(column - kFirstColumn, 0, kRowWidth)); }

}  // namespace

// Storage starts at row 0, so a screen row is its own index; entries above firstRow stay blank.
PageBuffer::PageBuffer(int firstRow, int lastRow)
    : TextRows(size_t(std::max(lastRow, 0) + 1), kBlankRow), FirstRow(firstRow), LastRow(lastRow) {}

bool PageBuffer::Blank(int row) const {
    return TextRows[size_t(row)].find_first_not_of(' ') == std::string::npos;
}

int PageBuffer::TextLength(int row) const {
    const size_t last = TextRows[size_t(row)].find_last_not_of(' ');
    return last == std::string::npos ? 0 : int(last) + 1;
}

void PageBuffer::SetRow(int row, const std::string& text) {
    std::string& r = TextRows[size_t(row)];
    r = text.substr(0, kRowWidth);
    r.resize(kRowWidth, ' ');
    // Row 5 sets bit value 32. The mask has 32 bits, so rows must stay below 32.
    changed_ |= 1u << row;
}

void PageBuffer::Clear() {
    for (int row = FirstRow; row <= LastRow; ++row) SetRow(row, kBlankRow);
}

std::string PageBuffer::Joined() const {
    std::string text;
    for (int row = FirstRow; row <= LastRow; ++row) text += TextRows[size_t(row)];
    return text;
}

uint32_t PageBuffer::TakeChanged() {
    const uint32_t changed = changed_;
    changed_ = 0;
    return changed;
}

void PageBuffer::ParagraphPush(int n, std::string carry, int r0) {
    // Exactly n characters must enter, since each row keeps only 78 - n of its own.
    carry.resize(size_t(n), ' ');
    int end = 0;
    for (int row = r0; row <= LastRow; ++row) {
        const bool blank = Blank(row);
        const std::string old = TextRows[size_t(row)];
        SetRow(row, carry + old.substr(0, size_t(kRowWidth - n)));
        carry = old.substr(size_t(kRowWidth - n));
        if (blank) {
            end = row;
            break;
        }
    }
    // The paragraph took in its blank end row: it keeps a blank row after it.
    if (end > 0 && !Blank(end)) {
        // Copying from the bottom up reads each row before it is overwritten: with end 5 and
        // LastRow 8, row 8 takes 7, row 7 takes 6, then row 6 is blanked.
        for (int row = LastRow; row >= end + 2; --row) SetRow(row, TextRows[size_t(row - 1)]);
        if (end < LastRow) SetRow(end + 1, kBlankRow);
    }
}

void PageBuffer::ParagraphPull(int row, int column) {
    const std::string& old = TextRows[size_t(row)];
    const size_t at = IndexOf(column);
    std::string stream = old.substr(0, at) + (at < old.size() ? old.substr(at + 1) : std::string());
    // A blank row adds nothing to the stream, so the text below starts at this row's first column.
    if (stream.find_first_not_of(' ') == std::string::npos) stream.clear();
    const std::string padding(old.size() - at + 1, ' ');
    int end = 0;
    for (int r = row + 1; r <= LastRow; ++r) {
        const bool blank = Blank(r);
        stream += TextRows[size_t(r)];
        if (blank) {
            end = r;
            break;
        }
    }
    stream += padding;
    for (int r = row; r <= LastRow; ++r) {
        SetRow(r, stream.substr(0, std::min<size_t>(kRowWidth, stream.size())));
        stream.erase(0, std::min<size_t>(kRowWidth, stream.size()));
        // Without a closing blank row end stays 0, and the rewriting runs to LastRow.
        if (r == end) break;
    }
}

void PageBuffer::InsertCharacter(int row, int column, char ch) {
    const std::string old = TextRows[size_t(row)];
    const size_t at = IndexOf(column);
    SetRow(row, old.substr(0, at) + ch + old.substr(at));
    // SetRow has already cut this character off, so it comes from the earlier copy. On the last
    // row it is lost.
    ParagraphPush(1, old.substr(kRowWidth - 1), row + 1);
}

void PageBuffer::ReplaceCharacter(int row, int column, char ch) {
    std::string text = TextRows[size_t(row)];
    text[IndexOf(column)] = ch;
    SetRow(row, text);
}

void PageBuffer::BreakRow(int row, int column) {
    const std::string old = TextRows[size_t(row)];
    const size_t at = IndexOf(column);
    for (int r = LastRow; r >= row + 2; --r) SetRow(r, TextRows[size_t(r - 1)]);
    if (row < LastRow) SetRow(row + 1, old.substr(at));
    // On the last row the text from the column on is dropped, as no row can take it.
    SetRow(row, old.substr(0, at));
}

void PageBuffer::InsertBlankRow(int row) {
    for (int r = LastRow; r >= row + 2; --r) SetRow(r, TextRows[size_t(r - 1)]);
    if (row < LastRow) SetRow(row + 1, kBlankRow);
}

void PageBuffer::RemoveRow(int row) {
    for (int r = row; r < LastRow; ++r) SetRow(r, TextRows[size_t(r + 1)]);
    SetRow(LastRow, kBlankRow);
}

void PageBuffer::RemoveCharacterBefore(int row, int column) {
    const std::string& old = TextRows[size_t(row)];
    // Needs a column of 3 or more: column 5 has index 3, so index 2 goes.
    const size_t at = IndexOf(column) - 1;
    SetRow(row, old.substr(0, at) + old.substr(at + 1) + ' ');
}

void PageBuffer::InsertTab(int row, int column, int n) {
    // Past the row's end there is nothing at or after the cursor to push:
    // the row stays as it is.
    if (column >= kPastColumn) return;
    const std::string old = TextRows[size_t(row)];
    const size_t at = IndexOf(column);
    const std::string carry = old.substr(size_t(kRowWidth - n));
    // Column 75 with n = 5 reaches 80: indexes 73 to 77 are exactly the carry, so they are blanked
    // here and reappear below.
    if (column + n >= kPastColumn)
        SetRow(row, old.substr(0, at));
    else
        SetRow(row, old.substr(0, at) + std::string(size_t(n), ' ') + old.substr(at));
    ParagraphPush(n, carry, row + 1);
}

}  // namespace lanterna::editor
