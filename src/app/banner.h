// The product's banner line: the main menu's title box and the caption of
// the show's opening splash.
#pragma once

#include <string_view>

namespace lanterna {

// Product, year and maker, 54 characters.
constexpr std::string_view kBannerLine = "LANTERNA MAGICA  (c) 2026  the LANTERNA MAGICA project";

}  // namespace lanterna
