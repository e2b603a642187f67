// The nine lines TRILLO prints when it starts.
#pragma once

#include <array>
#include <string_view>

namespace player {

extern const std::array<std::string_view, 9> kBanner;

}  // namespace player
