// The plain text of a manual page written in scdoc markup, as the
// programs print it for --help: the synopsis as "Usage:" lines, the
// one-line description of NAME, then the sections that hold what a user
// types (options, settings, files, exit status) with the markup taken out.
#pragma once

#include <string>
#include <string_view>

namespace manual {

struct HelpPage {
    std::string name;   // the page's name, from its first line: "trillo"
    std::string text;   // the help text, each line ending in '\n'
    std::string error;  // why the page could not be read (then text is empty)
};

HelpPage HelpFromScd(std::string_view scd);

// One line of scdoc with its inline markup taken out: \x gives x, *bold*
// and _underlined_ lose their marks (an underscore inside a word stays),
// and a closing ++ (a line break) goes.
std::string PlainLine(std::string_view line);

// A line of a literal block: only \x gives x.
std::string Unescaped(std::string_view line);

}  // namespace manual
