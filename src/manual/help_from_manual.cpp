// Build tool: writes the table of help texts (see manual_pages.h) from the
// manual pages in scdoc markup.
//   help_from_manual OUTPUT.cpp VERSION PAGE.scd...
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "manual/scd_text.h"

namespace {

// Quotes and backslashes get a backslash in front. A newline becomes \n and then closes the string
// and opens another on the next line, which the compiler joins again, so the output keeps the
// text's line breaks.
std::string literal(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n\"\n    \"";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: help_from_manual OUTPUT.cpp VERSION PAGE.scd...\n";
        return 1;
    }
    // The whole table is gathered before the output is opened, so a page that cannot be read or
    // parsed leaves an earlier output file as it was.
    std::string table;
    for (int i = 3; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        std::stringstream scd;
        scd << in.rdbuf();
        if (!in) {
            std::cerr << argv[i] << ": cannot be read\n";
            return 1;
        }
        const manual::HelpPage page = manual::HelpFromScd(scd.str());
        if (!page.error.empty()) {
            std::cerr << argv[i] << ": " << page.error << "\n";
            return 1;
        }
        // The page's name is the key that HelpText compares with the program name.
        table += "    {" + literal(page.name) + ",\n    " + literal(page.text) + "},\n";
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << "// Made by help_from_manual from man/*.scd: edit those instead.\n"
        << "#include \"manual/manual_pages.h\"\n\n"
        << "namespace manual {\n\n"
        << "const char kVersionNumber[] = " << literal(argv[2]) << ";\n"
        << "const ManualPage kManualPages[] = {\n"
        << table << "};\n"
        << "const size_t kManualPageCount = sizeof kManualPages / sizeof kManualPages[0];\n\n"
        << "}  // namespace manual\n";
    // Closing writes out what is still buffered, so a failure at that point also shows in the test
    // below.
    out.close();
    if (!out) {
        std::cerr << argv[1] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
