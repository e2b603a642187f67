// The current show: the tray chosen and the values that mirror its files.
// Every action reads the show's files again when it starts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "components/basic.h"

namespace lanterna {

using components::FALSE;
using components::TRUE;

constexpr int kTrayRecordSize = 248;

struct CurrentShow {
    std::string ShowName;
    std::string RenumberedShowName;
    int LastSlide = 0;
    std::array<uint8_t, kTrayRecordSize> TrayRecord{};
    std::array<std::string, 10> IntermissionNames;  // 1-9 used
    std::vector<int> SlideColours;                  // indexed by user slide number, 1..LastSlide+1
};

CurrentShow& current_show();

}  // namespace lanterna
