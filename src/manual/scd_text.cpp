/*
 * Turns one scdoc page into the plain text that --help prints. HelpFromScd first has read_page
 * sort the lines under their headings, then builds the text from SYNOPSIS, NAME and the sections
 * of kHelpSections, in that order whatever the page's own order. Lines outside literal blocks go
 * through PlainLine, which strips markup; those inside go through Unescaped, which only resolves
 * backslashes. The first error stops the work and is handed back in the result's error field.
 */
#include "manual/scd_text.h"

#include <cctype>
#include <vector>

namespace manual {

namespace {

struct Section {
    std::string_view heading;  // as in the page
    std::string_view title;    // as in the help text
};

// The sections that go into the help text, in the help text's order.
constexpr Section kHelpSections[] = {
    {"OPTIONS", "Options:"},
    {"ENVIRONMENT", "Settings (environment variables):"},
    {"FILES", "Files:"},
    {"EXIT STATUS", "Exit status:"},
};

bool word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// A newline at the very end adds no empty last line: "a\n\nb\n" gives "a", "" and "b". The pieces
// are views into text and copy nothing.
std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The lines of each section, by heading; comments dropped.
struct Page {
    std::string name;
    // The headings are copies, but the lines are views into the page's source, which must outlive
    // this object.
    std::vector<std::pair<std::string, std::vector<std::string_view>>> sections;
};

bool read_page(std::string_view scd, Page& page, std::string& error) {
    bool preamble = true;
    for (std::string_view line : split_lines(scd)) {
        // Comments are dropped before the preamble test, so they may stand above the name(section)
        // line; an empty line there is an error.
        if (line.starts_with("; ") || line == ";") continue;
        if (preamble) {
            const size_t paren = line.find('(');
            if (paren == 0 || paren == std::string_view::npos) {
                error = "the first line is not name(section)";
                return false;
            }
            page.name = std::string(line.substr(0, paren));
            preamble = false;
            continue;
        }
        if (line.starts_with("# ")) {
            page.sections.emplace_back(std::string(line.substr(2)),
                                       std::vector<std::string_view>{});
            continue;
        }
        if (page.sections.empty()) {
            if (!line.empty()) {
                error = "text before the first section";
                return false;
            }
            continue;
        }
        page.sections.back().second.push_back(line);
    }
    if (preamble) error = "the page is empty";
    return !preamble;
}

// When a heading occurs twice, the first section is the one found. Null means the page has none.
const std::vector<std::string_view>* section(const Page& page, std::string_view heading) {
    for (const auto& [h, lines] : page.sections)
        if (h == heading) return &lines;
    return nullptr;
}

size_t leading_tabs(std::string_view line) {
    size_t n = 0;
    while (n < line.size() && line[n] == '\t') ++n;
    return n;
}

// A section's text, each line indented by two blanks and four for each tab;
// runs of empty lines kept as one; literal blocks as they stand.
bool add_section_text(const std::vector<std::string_view>& lines, std::string& out,
                      std::string& error) {
    bool literal = false, blank = false, any = false;
    for (std::string_view line : lines) {
        const size_t tabs = leading_tabs(line);
        std::string_view body = line.substr(tabs);
        if (body == "```") {
            literal = !literal;
            continue;
        }
        if (body.empty()) {
            // An empty line is only remembered here and written before the next text line, so
            // those at the section's start and end vanish. A line of tabs alone counts as empty
            // too.
            blank = any;
            continue;
        }
        // These characters open a table row in scdoc, which has no plain form here; inside a
        // literal block they are ordinary text.
        if (!literal && (body[0] == '|' || body[0] == ':' || body[0] == '[')) {
            error = "a table in a section of the help text";
            return false;
        }
        if (blank) out += '\n';
        blank = false;
        any = true;
        // One tab gives 2 + 4 = 6 blanks, and 10 inside a literal block.
        out += std::string(2 + 4 * tabs + (literal ? 4 : 0), ' ');
        out += literal ? Unescaped(body) : PlainLine(body);
        out += '\n';
    }
    if (literal) {
        error = "a literal block without its end";
        return false;
    }
    return true;
}

}  // namespace

std::string Unescaped(std::string_view line) {
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        // The character after a backslash is taken as it is, so a doubled backslash gives one; a
        // lone one at the line's end stays.
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        out += line[i];
    }
    return out;
}

std::string PlainLine(std::string_view line) {
    // The line break mark goes first, so that the blanks in front of it are then at the end and
    // can be cut too.
    if (line.ends_with("++")) line.remove_suffix(2);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\' && i + 1 < line.size()) {
            out += line[++i];
        } else if (c == '*') {
            continue;
        } else if (c == '_') {
            // An underscore between two letters or digits belongs to a word, as in a_b, and stays;
            // elsewhere it is underline markup and is dropped.
            const bool inside =
                i > 0 && i + 1 < line.size() && word_char(line[i - 1]) && word_char(line[i + 1]);
            if (inside) out += c;
        } else {
            out += c;
        }
    }
    return out;
}

HelpPage HelpFromScd(std::string_view scd) {
    HelpPage help;
    Page page;
    if (!read_page(scd, page, help.error)) return help;
    help.name = page.name;
    const auto* synopsis = section(page, "SYNOPSIS");
    const auto* name = section(page, "NAME");
    if (!synopsis || !name) {
        help.error = "a page needs NAME and SYNOPSIS";
        return help;
    }
    std::string text;
    const char* lead = "Usage: ";
    for (std::string_view line : *synopsis) {
        if (line.empty()) continue;
        text += lead;
        text += PlainLine(line.substr(leading_tabs(line)));
        text += '\n';
        // Seven blanks, as wide as "Usage: ", line up further synopsis lines under the first.
        lead = "       ";
    }
    for (std::string_view line : *name) {
        // Only the first line with a dash counts: "x - draws boxes" becomes "Draws boxes."
        const size_t dash = line.find(" - ");
        if (dash == std::string_view::npos) continue;
        std::string what = PlainLine(line.substr(dash + 3));
        // The cast keeps bytes above 127 from reaching toupper as negative values, for which it is
        // undefined.
        if (!what.empty()) what[0] = char(std::toupper(static_cast<unsigned char>(what[0])));
        text += '\n';
        text += what;
        text += ".\n";
        break;
    }
    for (const Section& s : kHelpSections) {
        const auto* lines = section(page, s.heading);
        if (!lines) continue;
        text += '\n';
        text += s.title;
        text += '\n';
        if (!add_section_text(*lines, text, help.error)) {
            // The heading is put in front so that the message tells which section failed;
            // help.text is not set on this path.
            help.error = std::string(s.heading) + ": " + help.error;
            return help;
        }
    }
    help.text = std::move(text);
    return help;
}

}  // namespace manual
