/*
 * Shows disk failures and "not ready" messages as framed boxes that block for a few seconds and
 * then return to the caller. DiskReason turns an error number into text, preferring the disk's own
 * account; the text-screen notice splits it at the first line break, the graphics one at each. On
 * a text screen the box stays drawn, while the graphics path saves the pixels beneath it and
 * restores them.
 */
#include "app/notice.h"

#include <algorithm>
#include <vector>

#include "app/two_tone_beep.h"
#include "components/services.h"
#include "components/toolkit.h"
#include "platform/basic/basic_text.h"
#include "platform/disk/dos.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"

namespace lanterna {

namespace {

constexpr int kBoxCentre = 42;
constexpr size_t kWidest = 38;  // inside the box

// The first column, counted from 1: 22 characters start at 42 - 11 = 31 and end at 52.
int Centred(const std::string& text) { return kBoxCentre - int(text.size()) / 2; }

}  // namespace

void NotReadyNotice(const std::string& first, int firstColumn, const std::string& second,
                    int secondColumn, int seconds) {
    components::DRAWBOX(7, 2, 15, 0, 13, 22, 18, 62);
    components::PRINTAT(first, 0, 15, firstColumn, 15);
    TwoToneBeep();
    components::PRINTAT(second, 0, 16, secondColumn, 15);
    components::WAITSECS(seconds);
}

std::string DiskErrorText(int error) {
    namespace e = platform::doserr;
    // Expects the bare system number, not a DiskResult: file not found is 2 here, not 258.
    switch (error) {
    case e::file_not_found: return "The file is not there.";
    case e::path_not_found: return "The folder is not there.";
    case e::too_many_open_files: return "Too many files are open.";
    case e::access_denied: return "Access is denied.";
    case e::disk_full: return "The disk is full.";
    case e::device: return "The disk failed.";
    // str puts a blank before a non-negative number, so 200 reads "Error 200.".
    default: return "Error" + platform::basic::str(error) + ".";
    }
}

void CentredNotice(const std::string& first, const std::string& second) {
    NotReadyNotice(first, Centred(first), second, Centred(second), 3);
}

std::string DiskReason(int error) {
    std::string why = platform::pc().dos().reason(error);
    return why.empty() ? DiskErrorText(error) : why;
}

void DiskNotice(const std::string& fileName, int error, bool writing) {
    const std::string first = (writing ? "Cannot write " : "Cannot read ") + fileName;
    const std::string why = DiskReason(error);
    const size_t cut = why.find('\n');
    const std::string second = why.substr(0, cut);
    if (cut == std::string::npos) {
        CentredNotice(first, second);
        return;
    }
    // A reason of two lines (it names a folder): the box grows by a row.
    std::string third = why.substr(cut + 1);
    // Keeps the end of the folder name: "..." and the last 35 characters make exactly 38.
    if (third.size() > kWidest) third = "..." + third.substr(third.size() - kWidest + 3);
    components::DRAWBOX(7, 2, 15, 0, 13, 22, 19, 62);
    components::PRINTAT(first, 0, 15, Centred(first), 15);
    TwoToneBeep();
    components::PRINTAT(second, 0, 16, Centred(second), 15);
    components::PRINTAT(third, 0, 17, Centred(third), 15);
    components::WAITSECS(3);
}

void GraphicsDiskNotice(platform::Graphics& g, const std::string& fileName, int error,
                        bool writing) {
    std::vector<std::string> lines = {(writing ? "Cannot write " : "Cannot read ") + fileName};
    const std::string why = DiskReason(error);
    // With no break left, cut becomes the text's length and from passes it, ending the loop.
    for (size_t from = 0; from <= why.size();) {
        const size_t cut = std::min(why.find('\n', from), why.size());
        lines.push_back(why.substr(from, cut - from));
        from = cut + 1;
    }
    const size_t columns = size_t(g.text_columns());
    size_t widest = 0;
    for (std::string& line : lines) {
        if (line.size() > columns - 2) line = "..." + line.substr(line.size() - (columns - 5));
        widest = std::max(widest, line.size());
    }
    constexpr int kTopRow = 11;
    const int first = int(columns - widest) / 2 + 1;
    // Cells are 8 pixels, with a 6-pixel margin: 20 characters on 40 columns start at column 11,
    // giving x1 = 74 and x2 = 245.
    const int x1 = (first - 1) * 8 - 6, x2 = (first - 1 + int(widest)) * 8 + 5;
    const int y1 = (kTopRow - 1) * 8 - 6, y2 = (kTopRow - 1 + int(lines.size())) * 8 + 5;
    std::vector<uint16_t> under;
    // Must precede the drawing; if it fails, the box simply stays on the picture.
    const bool kept = g.get(x1, y1, x2, y2, under) == platform::GfxError::ok;
    g.box(x1, y1, x2, y2, 0, true);
    g.box(x1 + 2, y1 + 2, x2 - 2, y2 - 2);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Centres each line within the widest one.
        g.text(kTopRow + int(i), first + int(widest - lines[i].size()) / 2, lines[i]);
        if (i == 0) TwoToneBeep();
    }
    components::WAITSECS(3);
    if (kept) g.put(x1, y1, under, platform::PutAction::pset);
}

}  // namespace lanterna
