/*
 * Checks the facts a program can ask about its host process: free memory, which an environment
 * variable can replace, the command line, and the executable's name.
 */
#include "platform/process/host.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;

TEST(Host, FreeMemorySettingTakesThePlaceOfTheHostsFigure) {
    struct {
        const char* setting;
        int64_t expected;  // -1: the host's figure
    } cases[] = {
        {"222151", 222151}, {"0", 0}, {"123456789012", 123456789012LL}, {"lots", -1}, {"12kb", -1},
        {"-5", -1},         {"", -1}};
    // The variable changes between calls in one process, so free_memory must read it anew each
    // time.
    for (auto c : cases) {
        ::setenv("LANTERNA_FREE_MEMORY", c.setting, 1);
        int64_t got = free_memory();
        if (c.expected >= 0) {
            EXPECT_EQ(got, c.expected) << c.setting;
        } else {
            EXPECT_GT(got, 0) << c.setting;
        }
    }
    ::unsetenv("LANTERNA_FREE_MEMORY");
    EXPECT_GT(free_memory(), 222152);
}

TEST(Host, CommandLineIsTheArgumentsJoinedByBlanks) {
    const char* none[] = {"lanterna"};
    set_command_line(1, none);
    EXPECT_EQ(command_line(), "");
    const char* herc[] = {"lanterna", " herc "};
    // The program's own name is left out, and blanks inside an argument are kept as given.
    set_command_line(2, herc);
    EXPECT_EQ(command_line(), " herc ");
    const char* two[] = {"lanterna", "a", "b c"};
    set_command_line(3, two);
    EXPECT_EQ(command_line(), "a b c");
}

TEST(Host, ProgramFileNameIsTheExecutablesOwnName) {
    // The expected name is that of this test executable, so renaming it means changing this line.
    EXPECT_EQ(program_file_name(), "platform_tests");
}
