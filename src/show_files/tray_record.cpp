/*
 * Keeps the tray's fixed-size record as raw bytes in the current show and moves it between there
 * and the .TIT file. ReadTrayRecord opens channel 1, leaves it open and decodes the fields; the
 * setters then change only the bytes in memory, until PutTrayRecord or WriteTrayRecord stores
 * them. Both need the channel still open from that read. The two functions for LastSlide alone
 * serve a tray that need not be the current one.
 */
#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "platform/disk/dos.h"
#include "platform/machine/machine.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"

namespace lanterna {

namespace {

std::string g_trayFile;  // the record file that channel 1 holds open

// A text field cut at its first zero byte, without trailing blanks.
std::string FieldText(const std::array<uint8_t, kTrayRecordSize>& record, int offset, int width) {
    // The whole width is copied first, zero bytes included, then cut: "DEMO", two blanks, a zero
    // and leftovers give "DEMO". A field of blanks gives an empty text.
    std::string text(reinterpret_cast<const char*>(record.data()) + offset, size_t(width));
    text = text.substr(0, text.find('\0'));
    size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// The record's LastSlide field, signed.
int LastSlideOf(const std::array<uint8_t, kTrayRecordSize>& record) {
    // Low byte first; the bytes FF FF give -1.
    return int16_t(uint16_t(record[tray::kLastSlide] | (record[tray::kLastSlide + 1] << 8)));
}

}  // namespace

int ReadTrayRecord(const std::string& fileName, std::string& title, std::string& producer,
                   std::string& date) {
    CurrentShow& show = current_show();
    platform::Dos& dos = platform::pc().dos();
    // Channel 1 belongs to the tray record alone: one left open is closed.
    if (dos.channel_open(tray::kChannel)) dos.close_channel(tray::kChannel);
    int result =
        dos.open_channel(tray::kChannel, fileName, platform::Dos::Mode::random, kTrayRecordSize);
    if (result != 0) return result;
    g_trayFile = fileName;
    std::array<uint8_t, kTrayRecordSize> record{};
    result = dos.get_record(tray::kChannel, 1, std::span<uint8_t>(record));
    // The record is read into a local array, so a failure here leaves the show's copy as it was.
    // The channel stays open for the caller to close.
    if (result != 0) return result;
    show.TrayRecord = record;
    title = FieldText(record, tray::kTitle, tray::kTitleWidth);
    producer = FieldText(record, tray::kProducer, tray::kProducerWidth);
    date = FieldText(record, tray::kDate, tray::kDateWidth);
    show.LastSlide = std::clamp(LastSlideOf(record), 0, kHighestFileNumber);
    // TrayText reads the show's copy, which must therefore be set by now. The music names follow
    // the animation names directly, so one running number covers both, and each keeps its full
    // width with its blanks.
    for (int k = 1; k <= tray::kAnimations + tray::kMusics; ++k)
        show.IntermissionNames[size_t(k)] =
            TrayText(tray::kAnimationNames + (k - 1) * tray::kNameWidth, tray::kNameWidth);
    return 0;
}

// A longer value is cut and a shorter one filled up with blanks, so nothing of the old text
// remains. A field that would reach outside the record changes nothing.
void SetTrayText(int offset, int width, const std::string& value) {
    auto& record = current_show().TrayRecord;
    if (offset < 0 || width < 0 || offset + width > kTrayRecordSize) return;
    for (int i = 0; i < width; ++i)
        record[size_t(offset + i)] =
            i < int(value.size()) ? uint8_t(value[size_t(i)]) : uint8_t(' ');
}

// Sets the two bytes that LastSlideOf reads; the show's own LastSlide is not touched.
void SetTrayLastSlide(int lastSlide) {
    auto& record = current_show().TrayRecord;
    uint16_t word = uint16_t(int16_t(std::clamp(lastSlide, -32768, 32767)));
    record[tray::kLastSlide] = uint8_t(word & 0xFF);
    record[tray::kLastSlide + 1] = uint8_t(word >> 8);
}

std::string TrayText(int offset, int width) {
    const auto& record = current_show().TrayRecord;
    if (offset < 0 || width < 0 || offset + width > kTrayRecordSize) return {};
    return std::string(reinterpret_cast<const char*>(record.data()) + offset, size_t(width));
}

// Writes through the open channel and leaves it open, unlike WriteTrayRecord.
int PutTrayRecord() {
    const auto& record = current_show().TrayRecord;
    return platform::pc().dos().put_record(tray::kChannel, 1, std::span<const uint8_t>(record));
}

int WriteTrayRecord() {
    platform::Dos& dos = platform::pc().dos();
    if (!dos.channel_open(tray::kChannel)) return platform::doserr::invalid_handle;
    // The file is written whole, never in place: the record, then what
    // follows it in the file as it was.
    const auto& record = current_show().TrayRecord;
    std::vector<uint8_t> bytes(record.begin(), record.end());
    const int64_t length = dos.lof(tray::kChannel);
    int result = 0;
    std::array<uint8_t, kTrayRecordSize> more{};
    // Record n starts at (n - 1) * kTrayRecordSize. For a file of two and a half records, n = 2
    // adds a whole one, n = 3 the half, and n = 4 ends the loop.
    for (int64_t n = 2; result == 0 && (n - 1) * kTrayRecordSize < length; ++n) {
        result = dos.get_record(tray::kChannel, n, std::span<uint8_t>(more));
        const int64_t take = std::min<int64_t>(kTrayRecordSize, length - (n - 1) * kTrayRecordSize);
        bytes.insert(bytes.end(), more.begin(), more.begin() + take);
    }
    dos.close_channel(tray::kChannel);
    // After a failed read the collected bytes are incomplete, so the file is not written.
    return result != 0 ? result : dos.write_file(g_trayFile, bytes);
}

void CloseTrayRecord() { platform::pc().dos().close_channel(tray::kChannel); }

// Uses a handle of its own, so channel 1 and the current show stay untouched. lastSlide is set
// only on success and is not clamped; PutBackSlideInTransit relies on its -1 staying after a
// failure.
int ReadRecordLastSlide(const std::string& trayFile, int& lastSlide) {
    platform::Dos& dos = platform::pc().dos();
    int handle = 0;
    int result = dos.open(trayFile, 0, handle);
    if (result != 0) return result;
    std::array<uint8_t, kTrayRecordSize> record{};
    size_t moved = 0;
    result = dos.read(handle, std::span<uint8_t>(record), moved);
    dos.close(handle);
    if (result == 0) lastSlide = LastSlideOf(record);
    return result;
}

// ReadTrayRecord overwrites the show's record, LastSlide and names, so they are saved here and put
// back whatever the result. Channel 1 is closed afterwards, even if the caller had it open.
int WriteRecordLastSlide(const std::string& trayFile, int lastSlide) {
    CurrentShow& show = current_show();
    const auto kept = show.TrayRecord;
    const int keptLast = show.LastSlide;
    const auto keptNames = show.IntermissionNames;
    std::string title, producer, date;
    int result = ReadTrayRecord(trayFile, title, producer, date);
    if (result == 0) {
        SetTrayLastSlide(lastSlide);
        result = WriteTrayRecord();
    } else {
        CloseTrayRecord();
    }
    show.TrayRecord = kept;
    show.LastSlide = keptLast;
    show.IntermissionNames = keptNames;
    return result;
}

}  // namespace lanterna
