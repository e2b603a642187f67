// The programs' help texts, made at build time from their manual pages
// (man/*.scd), and the one version number of the project.
#pragma once

#include <string>
#include <string_view>

namespace manual {

// The text --help prints for `program` (the name of its manual page), or
// empty when there is no such page.
std::string_view HelpText(std::string_view program);

// The line --version prints: "trillo 1.0.0".
std::string VersionLine(std::string_view program);

// What --help and --version print, when `argument` is one of them; empty
// for any other argument.
std::string_view HelpOrVersion(std::string_view program, std::string_view argument,
                               std::string& storage);

}  // namespace manual
