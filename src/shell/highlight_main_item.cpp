#include "components/toolkit.h"
#include "shell/main_menu.h"
#include "state/state.h"

namespace lanterna {

void HighlightMainItem() {
    State& s = state();
    if (s.MainHighlight < 1 || s.MainHighlight > int(s.MainMenuItems.size())) return;
    const std::string& item = s.MainMenuItems[size_t(s.MainHighlight - 1)];
    components::PRINTAT(item, 0, 9 + s.MainHighlight, 33, 112);
    components::PRINTAT(item.substr(0, 1), 0, 16, 49, 14);
}

}  // namespace lanterna
