// The help texts made from the manual pages: scdoc's markup taken out as
// scdoc reads it, the sections the help text shows, and pages refused.
#include "manual/scd_text.h"

#include <gtest/gtest.h>

#include "manual/manual.h"

using manual::HelpFromScd;
using manual::PlainLine;

// Each row is one line of scdoc source and the text left of it. The C++ literals double the
// backslashes, so the fourth row's source begins \*.MUS, and its backslash keeps the star as a
// plain character.
TEST(PlainLine, TakesOutTheMarkupAsScdocReadsIt) {
    const struct {
        const char* scd;
        const char* plain;
    } cases[] = {
        {"*--wav* _FILE_", "--wav FILE"},
        {"_NAME_.000 ... _NAME_.999", "NAME.000 ... NAME.999"},
        {"*LANTERNA_FRONTEND*=window", "LANTERNA_FRONTEND=window"},  // inside a word: kept
        {"\\*.MUS and a\\_b and \\\\", "*.MUS and a_b and \\"},
        {"one line++", "one line"},
        {"trailing blanks   ", "trailing blanks"},
    };
    for (const auto& c : cases) EXPECT_EQ(PlainLine(c.scd), c.plain) << c.scd;
}

// The page puts EXIT STATUS before OPTIONS and the help turns them round, so the order is the
// help's own. DESCRIPTION and KEYS are dropped without an error, even though KEYS holds a table,
// which is refused in OPTIONS.
TEST(HelpFromScd, UsageDescriptionAndTheHelpSectionsInTheirOrder) {
    const char* page =
        "tool(1) \"Footer\"\n"
        "\n"
        "; a comment\n"
        "# NAME\n"
        "\n"
        "tool - does _one_ thing\n"
        "\n"
        "# SYNOPSIS\n"
        "\n"
        "*tool* [*-x*] _FILE_\n"
        "\n"
        "*tool* *--help*\n"
        "\n"
        "# DESCRIPTION\n"
        "\n"
        "Not in the help.\n"
        "\n"
        "# EXIT STATUS\n"
        "\n"
        "*0*\n"
        "\tDone.\n"
        "\n"
        "# OPTIONS\n"
        "\n"
        "*-x*\n"
        "\tThe x, with\n"
        "\t\tmore.\n"
        "\n"
        "\n"
        "```\n"
        "literal *as is* \\\\\n"
        "```\n"
        "\n"
        "# KEYS\n"
        "\n"
        "[[ *a*\n"
        ":< b\n";
    const manual::HelpPage help = HelpFromScd(page);
    EXPECT_EQ(help.error, "");
    EXPECT_EQ(help.name, "tool");
    // The NAME line gives its part after the dash, with a capital and a full stop added. Section
    // text starts two columns in and each tab adds four, so "\t\tmore." stands at ten. The literal
    // block stands at six without a tab; its stars stay, but its two backslashes still become one.
    EXPECT_EQ(help.text,
              "Usage: tool [-x] FILE\n"
              "       tool --help\n"
              "\n"
              "Does one thing.\n"
              "\n"
              "Options:\n"
              "  -x\n"
              "      The x, with\n"
              "          more.\n"
              "\n"
              "      literal *as is* \\\n"
              "\n"
              "Exit status:\n"
              "  0\n"
              "      Done.\n");
}

TEST(HelpFromScd, RefusesWhatItCannotShow) {
    const struct {
        const char* scd;
        const char* error;
    } cases[] = {
        {"", "the page is empty"},
        {"no section line\n", "the first line is not name(section)"},
        {"t(1)\nstray\n# NAME\n", "text before the first section"},
        {"t(1)\n# NAME\nt - x\n", "a page needs NAME and SYNOPSIS"},
        {"t(1)\n# NAME\nt - x\n# SYNOPSIS\nt\n# OPTIONS\n|[ a\n",
         "OPTIONS: a table in a section of the help text"},
        {"t(1)\n# NAME\nt - x\n# SYNOPSIS\nt\n# FILES\n```\nx\n",
         "FILES: a literal block without its end"},
    };
    for (const auto& c : cases) {
        // A refused page gives no text at all, not the part read before the error.
        const manual::HelpPage help = HelpFromScd(c.scd);
        EXPECT_EQ(help.error, c.error) << c.scd;
        EXPECT_EQ(help.text, "") << c.scd;
    }
}

TEST(Manual, EveryProgramHasItsHelpAndOneVersion) {
    for (const char* program :
         {"lanterna", "trillo", "lanterna-snap", "lanterna-demo", "lanterna-record"}) {
        const std::string help(manual::HelpText(program));
        // The blank after the name keeps the help of lanterna-snap from passing as that of
        // lanterna.
        EXPECT_TRUE(help.starts_with(std::string("Usage: ") + program + " ")) << help;
        EXPECT_NE(help.find("--version"), std::string::npos) << program;
        EXPECT_EQ(manual::VersionLine(program), std::string(program) + " " + LANTERNA_VERSION);
    }
    EXPECT_EQ(manual::HelpText("no-such-program"), "");
    std::string storage;
    // LANTERNA_VERSION must be a string literal, since it is joined to its neighbours at compile
    // time. The line break is added here; VersionLine gives none.
    EXPECT_EQ(manual::HelpOrVersion("trillo", "--version", storage),
              "trillo " LANTERNA_VERSION "\n");
    EXPECT_EQ(manual::HelpOrVersion("trillo", "--help", storage), manual::HelpText("trillo"));
    // An argument that is neither option gives an empty result.
    EXPECT_EQ(manual::HelpOrVersion("trillo", "HERC", storage), "");
}
