/*
 * Takes a colour number for the slide on the graphics screen, key by key, then asks whether to
 * save. In ChooseSlideColour digits and Backspace edit d1 and d2, and Enter hands them to Apply,
 * which changes the colour register and the slide's entry in SlideColours. Esc leads to AskToSave,
 * which writes the table or leaves the file alone. The caller loads the table first, since a save
 * writes all of it.
 */
#include "app/menu.h"
#include "app/notice.h"
#include "app/startup_facts.h"
#include "app/two_tone_beep.h"
#include "components/keys.h"
#include "components/services.h"
#include "platform/basic/basic_text.h"
#include "platform/graphics/graphics.h"
#include "platform/machine/machine.h"
#include "setup/setup_menu.h"
#include "setup/slide_colour.h"
#include "setup/view_slide.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"

namespace lanterna {

namespace keys = components::keys;

namespace {

constexpr int kRow = 24;
constexpr int kFirstColumn = 25;  // just after "Choose Color 1 to 15: "

std::string Digits(int value) {
    std::string text = platform::basic::str(value);
    return text[0] == ' ' ? text.substr(1) : text;
}

// Text written at a cursor on the graphics text grid, as PRINT does.
class GraphicsCursor {
public:
    GraphicsCursor(platform::Graphics& g, int row, int column)
        : g_(g), row_(row), column_(column) {}
    void write(const std::string& text) {
        g_.text(row_, column_, text);
        column_ += int(text.size());
    }
    void back() { --column_; }

private:
    platform::Graphics& g_;
    int row_, column_;
};

void DrawColourPanel(platform::Graphics& g, int colour) {
    for (int row = 23; row <= 25; ++row) {
        g.text(row, 1, std::string(29, ' '));
        g.text(row, 64, std::string(17, ' '));
    }
    g.box(0, 178, 227, 199);
    g.box(4, 180, 222, 197);
    g.box(505, 178, 639, 199);
    g.box(509, 180, 634, 197);
    for (int x : {0, 5, 634, 639}) g.line(x, 175, x, 177);
    std::string shown = Digits(colour);
    // One digit is filled up to two positions, 7 as 7_, to match the entry field.
    if (shown.size() == 1) shown += '_';
    g.text(kRow, 3, "Choose Color 1 to 15: " + shown);
    g.text(kRow, 66, "[Esc] to Exit");
}

// Applies colour v to slide s: the colour-select register and the table,
// neither in HerculesMode.
void Apply(int s, int v) {
    StartupFacts& start = startup();
    CurrentShow& show = current_show();
    if (start.HerculesMode == TRUE) return;
    platform::pc().set_colour_select(uint8_t(v));
    // Entry 0 is no slide's, and a slide past the table's end changes the register alone.
    if (s >= 1 && s < int(show.SlideColours.size())) show.SlideColours[size_t(s)] = v;
}

// "Save Color C [Y/N]?": Y or Enter writes the whole table in the "7" form.
void AskToSave(platform::Graphics& g, const std::string& shown) {
    for (int row = 11; row <= 13; ++row) g.text(row, 26, std::string(29, ' '));
    g.box(200, 81, 427, 102);
    g.box(204, 83, 422, 100);
    g.text(12, 30, "Save Color " + shown + " [Y/N]?");
    for (;;) {
        const std::string key = NextMenuKey();
        if (key == "Y" || key == keys::Enter) {
            const int written = WriteSlideColours(ColourForm::alone);
            // The panel is a graphics screen: the notice is drawn on it.
            if (written != 0)
                GraphicsDiskNotice(g, current_show().ShowName + ".CLR", written, true);
            return;
        }
        if (key == "N" || key == keys::Esc || key.empty()) return;
    }
}

}  // namespace

void ChooseSlideColour(int s) {
    platform::Graphics g(platform::pc());
    DrawColourPanel(g, SlideColourOf(s));
    GraphicsCursor cursor(g, kRow, kFirstColumn);
    std::string d1, d2;
    // d1 is filled in states 2 and 3, d2 in state 3 alone, and the cursor stands at kFirstColumn +
    // entryState - 1.
    int entryState = 1;  // 1 no digit, 2 one digit, 3 two digits
    for (;;) {
        const std::string key = NextMenuKey();
        if (key.empty() || key == keys::Esc) break;
        const bool digit = key.size() == 1 && key[0] >= '0' && key[0] <= '9';
        if (key == keys::Enter) {
            // Enter keeps the digits and the state, so the entry can be corrected and tried again;
            // without digits it applies 0.
            Apply(s, (d1.empty() && d2.empty())
                         ? 0
                         : platform::basic::cint(platform::basic::val(d1 + d2)));
        } else if (key == "\b") {
            if (entryState == 1) {
                components::ERRBUZZ();
                continue;
            }
            // After 12 the cursor is at column 27: it steps back to 26, writes _ over the 2 and
            // returns to 26, where the next digit goes.
            cursor.back();
            cursor.write("_");
            cursor.back();
            (entryState == 2 ? d1 : d2).clear();
            --entryState;
        } else if (digit && entryState == 1) {
            if (key == "0") {
                TwoToneBeep();
                continue;
            }
            d1 = key;
            cursor.write(key);
            // Clears the second position, which may still show a digit of the slide's old colour,
            // say the 2 of 12.
            cursor.write("_");
            cursor.back();
            entryState = 2;
        } else if (digit && entryState == 2) {
            // A second digit is taken only after a 1 and up to 5: 15 passes, 16 and 20 are
            // refused. As 0 is refused as first digit, typed numbers stay within 1 to 15.
            if (d1 != "1" || key[0] > '5') {
                TwoToneBeep();
                continue;
            }
            d2 = key;
            cursor.write(key);
            entryState = 3;
        } else if (digit) {
            components::ERRBUZZ();
        } else if (entryState != 3) {
            TwoToneBeep();
        }
    }
    const std::string shown = !(d1.empty() && d2.empty()) ? d1 + d2 : Digits(SlideColourOf(s));
    AskToSave(g, shown);
}

}  // namespace lanterna
