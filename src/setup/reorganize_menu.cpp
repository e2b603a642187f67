#include <string>

#include "components/basic.h"
#include "components/toolkit.h"
#include "platform/basic_screen.h"
#include "setup/reorganize.h"
#include "setup/setup_menu.h"
#include "state/state.h"

namespace lanterna {

namespace {

const std::string kEnter = "\r";
const std::string kEsc = "\x1b";
const std::string kUp("\0H", 2);    // 0, 72
const std::string kDown("\0P", 2);  // 0, 80

constexpr int kEntries = 4;  // the last one leaves

const std::string& Item(int k) {
    static const std::string none;
    const auto& items = state().ReorganizeMenuItems;
    return k >= 1 && k <= int(items.size()) ? items[size_t(k - 1)] : none;
}

void WriteItem(int k) {
    const std::string& item = Item(k);
    if (item.size() < 2) return;
    components::PRINTAT(item.substr(0, 2), 0, 3 + k, 33, 15);
    components::PRINTAT(item.substr(2), 0, 3 + k, 35, 2);
}

int RunAction(int entry) {
    switch (entry) {
    case 1: return RelocateSlide();
    case 2: return DeleteSlide();
    case 3: return ViewASlide();
    default: return FALSE;
    }
}

}  // namespace

void DrawReorganizeMenu() {
    using components::PRINTAT;
    PRINTAT(std::string(80, ' '), 0, 1, 1, 7);
    components::DRAWBOX(7, 3, 10, 0, 1, 27, 10, 56);
    PRINTAT("Reorganize Slides Menu", 0, 2, 31, 15);
    PRINTAT(std::string(24, char(196)), 0, 3, 30, 9);
    PRINTAT(std::string(24, char(196)), 0, 8, 30, 9);
    for (int k = 1; k <= kEntries; ++k) WriteItem(k);
    PRINTAT(std::string("R  D  V  E  ") + char(205) + "> ", 0, 9, 34, 2);
    platform::screen_locate(9, 50, 1, 7);
}

void ShowReorganizeItem() { WriteItem(state().ReorganizeHighlight); }

void HighlightReorganizeItem() {
    const int k = state().ReorganizeHighlight;
    const std::string& item = Item(k);
    if (item.empty()) return;
    components::PRINTAT(item, 0, 3 + k, 33, 112);
    components::PRINTAT(item.substr(0, 1), 0, 9, 50, 15);
}

// A loop flag left TRUE by an action starts that action again at once; the
// user leaves the loop with Esc at the action's first prompt.
void ReorganizeMenu(int&, int& MenuReturn) {
    State& s = state();
    MenuReturn = FALSE;
    DrawReorganizeMenu();
    if (s.ReorganizeHighlight < 1 || s.ReorganizeHighlight >= kEntries) s.ReorganizeHighlight = 1;
    HighlightReorganizeItem();
    if (s.RelocateLoop == TRUE) {
        MenuReturn = RelocateSlide();
        return;
    }
    if (s.DeleteLoop == TRUE) {
        MenuReturn = DeleteSlide();
        return;
    }
    if (s.ViewLoop == TRUE) {
        MenuReturn = ViewASlide();
        return;
    }
    for (;;) {
        const std::string key = NextSetupKey();
        if (key.empty() || key == kEsc) return;
        if (key == kEnter) {
            if (s.ReorganizeHighlight == kEntries) return;
            MenuReturn = RunAction(s.ReorganizeHighlight);
            return;
        }
        if (key == kUp || key == kDown) {
            ShowReorganizeItem();
            if (key == kUp)
                s.ReorganizeHighlight = s.ReorganizeHighlight <= 1 ? kEntries : s.ReorganizeHighlight - 1;
            else
                s.ReorganizeHighlight = s.ReorganizeHighlight >= kEntries ? 1 : s.ReorganizeHighlight + 1;
            HighlightReorganizeItem();
            continue;
        }
        if (key.size() != 1) continue;
        if (key[0] == 'E') return;
        static constexpr const char* kHotKeys = "RDV";
        for (int entry = 1; entry < kEntries; ++entry)
            if (key[0] == kHotKeys[entry - 1]) {
                MenuReturn = RunAction(entry);
                return;
            }
    }
}

}  // namespace lanterna
