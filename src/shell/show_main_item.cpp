#include "components/toolkit.h"
#include "shell/main_menu.h"
#include "state/state.h"

namespace lanterna {

void ShowMainItem() {
    State& s = state();
    if (s.MainHighlight < 1 || s.MainHighlight > int(s.MainMenuItems.size())) return;
    const std::string& item = s.MainMenuItems[size_t(s.MainHighlight - 1)];
    components::PRINTAT(item.substr(0, 2), 0, 9 + s.MainHighlight, 33, 14);
    components::PRINTAT(item.substr(2), 0, 9 + s.MainHighlight, 35, 3);
}

}  // namespace lanterna
