// 8.3 names, their host spelling and the old wildcard rules.
#include <gtest/gtest.h>

#include "platform/disk/dos_detail.h"

using namespace platform::dosname;

TEST(DosNames, ProgramNamesAreCutToEightThree) {
    // Long parts are cut, not refused: TOOLONGNAME.TEXT keeps eight and three characters and
    // becomes TOOLONGN.TEX. Letter case is kept. Blanks that pad the name before the dot are
    // dropped, but a blank between letters makes the name invalid. In the row of signs, the eight
    // characters up to "(" stay and ")X" is cut.
    struct {
        std::string in;
        const char* out;  // nullptr: not a file name
    } cases[] = {
        {"SHOW.000", "SHOW.000"},
        {"show.tit", "show.tit"},
        {"TOOLONGNAME.TEXT", "TOOLONGN.TEX"},
        {"SHOW    .TIT", "SHOW.TIT"},
        {"README", "README"},
        {"README.", "README"},
        {"A.B.C", nullptr},
        {".TIT", nullptr},
        {"", nullptr},
        {"BAD NAME.TXT", nullptr},
        {"WHAT?.TXT", nullptr},
        {"STAR*.TXT", nullptr},
        {"A+B.TXT", nullptr},
        {"$~!#%&'()X.{}@", "$~!#%&'(.{}@"},
        {"$~!#%&'(.{}@", "$~!#%&'(.{}@"},
        {std::string("CAF\x90.MUS"), "CAF\x90.MUS"},
    };
    for (const auto& c : cases) {
        auto n = normalize(c.in);
        if (c.out)
            EXPECT_EQ(n.value_or("<none>"), c.out) << c.in;
        else
            EXPECT_FALSE(n.has_value()) << c.in << " gave " << n.value_or("");
    }
}

TEST(DosNames, CleanCutsAtNulAndTrailingBlanks) {
    // The length is given because a string built from the bare literal would end at the zero byte:
    // 8 characters, the zero and 4 more make 13.
    EXPECT_EQ(clean(std::string("NAME.EXT\0junk", 13)), "NAME.EXT");
    EXPECT_EQ(clean("NAME.EXT   "), "NAME.EXT");
    EXPECT_TRUE(leaves_directory(".."));
    EXPECT_TRUE(leaves_directory("SUB\\X"));
    EXPECT_TRUE(leaves_directory("../X"));
    // Two dots inside a name do not mean the parent directory.
    EXPECT_FALSE(leaves_directory("X..Y"));
}

TEST(DosNames, HostNamesVisibleOnlyWhenEightThree) {
    // Unlike normalize, from_host cuts nothing: a host name that is too long, or ends in a bare
    // dot, has no DOS name. Otherwise two different files could appear under one shortened name.
    struct {
        const char* host;
        const char* dos;  // nullptr: invisible
    } cases[] = {
        {"show.000", "SHOW.000"},
        {"Readme", "README"},
        {"a.b", "A.B"},
        {".hidden", nullptr},
        {"long name.txt", nullptr},
        {"toolongname.txt", nullptr},
        {"name.text", nullptr},
        {"name.", nullptr},
        {"a.b.c", nullptr},
        {"caf\xc3\xa9.mus", "CAF\x82.MUS"},  // é is 82h in code page 437
        {"\xe2\x98\xba.txt", nullptr},       // a symbol that stands for a control code
        {"bad\xff.txt", nullptr},            // not UTF-8
    };
    for (auto c : cases) {
        auto d = from_host(c.host);
        if (c.dos)
            EXPECT_EQ(d.value_or("<none>"), c.dos) << c.host;
        else
            EXPECT_FALSE(d.has_value()) << c.host;
    }
    // Going back to the host turns the single byte 82h into the two UTF-8 bytes C3 A9. The
    // capitals stay, so the host's own spelling, caf, is not recovered.
    EXPECT_EQ(to_host("CAF\x82.MUS"), "CAF\xc3\xa9.MUS");
}

TEST(DosNames, WildcardsFollowTheOldRules) {
    // Name and extension are matched column by column. "*" fills the rest of its part, so the W in
    // S*W.TIT is ignored and SX.TIT matches. "?" also accepts a missing character at the end, so
    // AB? matches AB; A?C does not match AC, because "?" takes the C and the pattern's own C is
    // left facing nothing. Patterns are cut to eight and three as well, which drops the X of
    // LONGNAMEX.
    struct {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.*", "README", true},
        {"*.*", "SHOW.000", true},
        {"*", "README", true},
        {"*", "SHOW.000", false},
        {"*.000", "SHOW.000", true},
        {"*.000", "SHOW.001", false},
        {"show.00?", "SHOW.007", true},
        {"SHOW.00?", "SHOW.00", true},
        {"S*W.TIT", "SX.TIT", true},
        {"?", "A", true},
        {"?", "AB", false},
        {"A?C", "AC", false},
        {"AB?", "AB", true},
        {"*.", "README", true},
        {"*.", "A.B", false},
        {"*.*", ".", true},
        {"*.*", "..", true},
        {"*.000", "..", false},
        {"LONGNAMEX.TXT", "LONGNAME.TXT", true},
    };
    for (auto c : cases)
        EXPECT_EQ(matches(pattern_form(c.pattern), c.name), c.match) << c.pattern << " " << c.name;
}
