// The plans of a relocation and a deletion, and their journal text.
#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "show_files/show_files.h"
#include "show_files/slide_move.h"

namespace lanterna {

namespace {

constexpr std::string_view kHeading = "LANTERNA SLIDE MOVE 1";

// Lines of the text that end with a line feed; a part after the last one
// (a line being written when the program stopped) is not one.
std::vector<std::string_view> WholeLines(std::string_view text) {
    // The parts are views into the caller's text, which must outlive them. "a\nb\nc" gives "a" and
    // "b".
    std::vector<std::string_view> lines;
    for (size_t end; (end = text.find('\n')) != std::string_view::npos; text.remove_prefix(end + 1))
        lines.push_back(text.substr(0, end));
    return lines;
}

// The numbers after `word` and a blank, blank-separated; false unless the
// line holds exactly `count` of them.
bool Numbers(std::string_view line, std::string_view word, std::vector<int>& numbers,
             size_t count) {
    numbers.clear();
    // An empty word asks only for a leading blank, which is how ParseJournal reads its colour
    // lines.
    if (line.substr(0, word.size() + 1) != std::string(word) + " ") return false;
    line.remove_prefix(word.size() + 1);
    while (!line.empty()) {
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        // Blanks after the last number end the scan here; from_chars would fail on them.
        if (line.empty()) break;
        int value = 0;
        auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
        // A number too large for int fails here as well. In "12x" the 12 is taken, and the x fails
        // on the next turn.
        if (ec != std::errc()) return false;
        numbers.push_back(value);
        line.remove_prefix(size_t(end - line.data()));
    }
    return numbers.size() == count;
}

// Used both to write the journal and to check it, so the two spellings cannot drift apart.
std::string RenameLine(const std::pair<std::string, std::string>& r) {
    return "rename " + r.first + " " + r.second;
}

}  // namespace

// Slide 5 in front of slide 2 gives f = 4, t = 1 and target 1: file 4 goes to TEMPSLID.SHO, 3 to
// 4, 2 to 3, 1 to 2, and TEMPSLID.SHO to 1.
SlideMove PlanRelocation(const std::string& tray, int lastSlide, int a, int b) {
    SlideMove move;
    move.tray = tray;
    move.first = a;
    move.second = b;
    move.lastSlide = move.newLastSlide = lastSlide;
    const int f = a - 1, t = b - 1;
    const int step = t < f ? -1 : 1;
    // Going up, the files in between move down by one, so the slide lands one below t. Slide 2 in
    // front of slide 5 has f = 1 and t = 4 and ends as file 3, just before file 4, which stays.
    const int target = t < f ? t : t - 1;
    move.renames.emplace_back(NumberedFileName(tray, f), kTransitFile);
    // Each rename goes to the name the one before it has freed. This order keeps exactly one name
    // of the chain free, which is how recovery finds the point reached.
    for (int k = f + step; k != target + step; k += step)
        move.renames.emplace_back(NumberedFileName(tray, k), NumberedFileName(tray, k - step));
    move.renames.emplace_back(kTransitFile, NumberedFileName(tray, target));
    return move;
}

// Deleting slide 2 with lastSlide 4 sends file 1 to TEMPSLID.SHO, then 2 to 1, 3 to 2 and 4 to 3,
// and the new LastSlide is 3. For the last slide the first rename is the only one.
SlideMove PlanDeletion(const std::string& tray, int lastSlide, int d) {
    SlideMove move;
    move.kind = SlideMove::Kind::remove;
    move.tray = tray;
    move.first = d;
    move.lastSlide = lastSlide;
    // When the only slide goes, LastSlide stays 0; old and new are then equal, and FinishMove
    // leaves the record alone.
    move.newLastSlide = lastSlide > 0 ? lastSlide - 1 : 0;
    move.renames.emplace_back(NumberedFileName(tray, d - 1), kTransitFile);
    for (int k = d; k <= lastSlide; ++k)
        move.renames.emplace_back(NumberedFileName(tray, k), NumberedFileName(tray, k - 1));
    return move;
}

std::string JournalText(const SlideMove& move) {
    const bool relocate = move.kind == SlideMove::Kind::relocate;
    std::string text = std::string(kHeading) + "\ntray " + move.tray + "\n";
    text += relocate ? "relocate " + std::to_string(move.first) + " " + std::to_string(move.second)
                     : "delete " + std::to_string(move.first);
    text +=
        "\nlast " + std::to_string(move.lastSlide) + " " + std::to_string(move.newLastSlide) + "\n";
    for (const auto& r : move.renames) text += RenameLine(r) + "\n";
    switch (move.colours) {
    case SlideMove::Colours::kept: text += "colours kept\n"; break;
    case SlideMove::Colours::deleted: text += "colours deleted\n"; break;
    case SlideMove::Colours::rewritten:
        // The count goes first so that ParseJournal knows how many colour lines to take before
        // "end".
        text += "colours " + std::to_string(move.newColours.size()) + "\n";
        for (int c : move.newColours) text += ColourLine(c, ColourForm::padded) + "\n";
        break;
    }
    // RunRenames and UndoRenames add their lines behind "end", so a text without it was never
    // written whole.
    return text + "end\n";
}

// The renames are planned again from the operation and checked against
// the journal's: a journal that disagrees with its own plan is no journal.
bool ParseJournal(const std::string& text, SlideMove& move, JournalProgress& progress) {
    const std::vector<std::string_view> lines = WholeLines(text);
    std::vector<int> n;
    size_t i = 0;
    // Past the last line this gives a text that no check below accepts, so a journal cut short is
    // refused without a test of the length at each step.
    auto next = [&]() -> std::string_view { return i < lines.size() ? lines[i++] : "\x01"; };
    if (next() != kHeading) return false;
    const std::string_view trayLine = next();
    if (trayLine.substr(0, 5) != "tray " || trayLine.size() == 5) return false;
    const std::string tray(trayLine.substr(5));
    // Held back until the "last" line is read, because its slide numbers are checked against
    // LastSlide.
    const std::string_view operation = next();
    std::vector<int> last;
    if (!Numbers(next(), "last", last, 2)) return false;
    if (last[0] < 0 || last[0] > kHighestFileNumber) return false;
    if (Numbers(operation, "relocate", n, 2)) {
        // These checks must come before the planning: with two equal slide numbers the loop in
        // PlanRelocation would never meet its end. Slides count from 1 and files from 0, hence
        // last[0] + 1.
        if (std::min(n[0], n[1]) < 1 || std::max(n[0], n[1]) > last[0] + 1 || n[0] == n[1])
            return false;
        move = PlanRelocation(tray, last[0], n[0], n[1]);
    } else if (Numbers(operation, "delete", n, 1)) {
        if (n[0] < 1 || n[0] > last[0] + 1) return false;
        move = PlanDeletion(tray, last[0], n[0]);
    } else {
        return false;
    }
    if (move.newLastSlide != last[1]) return false;
    for (const auto& r : move.renames)
        if (next() != RenameLine(r)) return false;
    const std::string_view colours = next();
    if (colours == "colours kept") {
        move.colours = SlideMove::Colours::kept;
    } else if (colours == "colours deleted") {
        move.colours = SlideMove::Colours::deleted;
    } else if (Numbers(colours, "colours", n, 1) && n[0] >= 0 && n[0] <= kHighestFileNumber + 1) {
        move.colours = SlideMove::Colours::rewritten;
        std::vector<int> colour;
        for (int k = 0; k < n[0]; ++k) {
            // The added blank satisfies the empty word; a line that already begins with a blank
            // reads the same, since runs of blanks are skipped.
            const std::string line = " " + std::string(next());
            if (!Numbers(line, "", colour, 1)) return false;
            move.newColours.push_back(colour[0]);
        }
    } else {
        return false;
    }
    if (next() != "end") return false;
    progress = {};
    for (; i < lines.size(); ++i) {
        // "next 4" and "done 4" both count four renames, and the highest count wins. Lines that
        // fit neither form, or count more renames than the plan has, are passed over.
        if ((Numbers(lines[i], "next", n, 1) || Numbers(lines[i], "done", n, 1)) && n[0] >= 0 &&
            n[0] <= int(move.renames.size()))
            progress.renamesDone = std::max(progress.renamesDone, n[0]);
        if (lines[i] == "undo") progress.undoing = true;
    }
    return true;
}

}  // namespace lanterna
