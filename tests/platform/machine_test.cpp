#include <gtest/gtest.h>

#include "platform/machine.h"

using namespace platform;

TEST(Machine, MemoryMapMirrorsVideoMemory) {
    Machine m;
    m.poke(0xB800, 0x4000, 0x41);  // 16 KiB on: wraps to offset 0
    EXPECT_EQ(m.cga_memory()[0], 0x41);
    m.poke(0xB000, 0x1002, 0x42);  // 4 KiB monochrome memory is mirrored
    EXPECT_EQ(m.mono_memory()[2], 0x42);
    EXPECT_EQ(m.peek(0xB900, 0), m.cga_memory()[0x1000]);
}
