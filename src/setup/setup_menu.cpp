#include "components/keys.h"
#include "components/basic.h"
#include "platform/machine/machine.h"
#include "setup/setup_menu.h"
#include "setup/setup_menu_actions.h"
#include "app/menu_items.h"
#include "app/menu_positions.h"

namespace lanterna {

namespace keys = components::keys;

namespace {

constexpr int kExitEntry = 7;
constexpr const char* kHotKeys = "UCIRMSE";

// The action of entry 1-6 (U C I R M S).
void RunAction(int entry) {
    switch (entry) {
    case 1: UseSnapshots(); break;
    case 2: CreateTitlePage(); break;
    case 3: ChooseIntermission(); break;
    case 4: ReorganizeSlides(); break;
    case 5: MakeIndex(); break;
    case 6: SetColours(); break;
    default: break;
    }
}

}  // namespace

// Every action ends the call with MenuReturn = TRUE so that the main menu is
// drawn again and the setup menu entered anew; leaving gives FALSE.
void SetupMenu(std::vector<std::string>& items, int& MenuReturn) {
    MenuPositions& menus = menu_positions();
    MenuReturn = FALSE;
    DrawSetupMenu(items);
    if (menus.SetupHighlight < 1 || menus.SetupHighlight >= kExitEntry) menus.SetupHighlight = 1;
    HighlightSetupItem(items);
    for (;;) {
        if (menus.ColourLoop == TRUE) {
            SetColours();
            MenuReturn = TRUE;
            return;
        }
        const std::string key = NextMenuKey();
        if (key.empty()) return;  // the host asked the program to end
        if (key == keys::Enter) {
            if (menus.SetupHighlight == kExitEntry) return;
            RunAction(menus.SetupHighlight);
            MenuReturn = TRUE;
            return;
        }
        if (key == keys::Esc) return;
        if (key == keys::Up || key == keys::Down) {
            ShowSetupItem(items);
            if (key == keys::Up)
                menus.SetupHighlight = menus.SetupHighlight <= 1 ? kExitEntry : menus.SetupHighlight - 1;
            else
                menus.SetupHighlight = menus.SetupHighlight >= kExitEntry ? 1 : menus.SetupHighlight + 1;
            HighlightSetupItem(items);
            continue;
        }
        if (key.size() != 1) continue;
        if (key[0] == 'E') {
            menus.SetupHighlight = kExitEntry;
            return;
        }
        for (int entry = 1; entry < kExitEntry; ++entry) {
            if (key[0] != kHotKeys[entry - 1]) continue;
            ShowSetupItem(items);
            menus.SetupHighlight = entry;
            // U, C and S show their entry highlighted while they run.
            if (key[0] == 'U' || key[0] == 'C' || key[0] == 'S') HighlightSetupItem(items);
            RunAction(entry);
            MenuReturn = TRUE;
            return;
        }
    }
}

}  // namespace lanterna
