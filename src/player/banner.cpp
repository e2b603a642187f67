/*
 * Defines the start-up text as views of string literals, in printing order; the line count is part
 * of the type, so it must change here and in the header together.
 */
#include "player/banner.h"

namespace player {

const std::array<std::string_view, 9> kBanner = {
    "TRILLO three-voice music player  (C) 2025-2026 the LANTERNA MAGICA project",
    "Version of 20 December 2026",
    "",
    "For everyone who ever taught a one-bit speaker to sing in chords",
    "Made by the LANTERNA MAGICA project",
    "Free to use, copy and share, changed or unchanged, provided this",
    "notice stays with every copy. It comes with no warranty of any kind.",
    "                               ",
    "",
};

}  // namespace player
