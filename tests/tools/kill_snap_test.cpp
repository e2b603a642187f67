// lanterna-snap stopped by SIGKILL at each of its disk steps in turn, in an
// import over an old slide and an export over an old picture: after every
// kill each file is the old one or the new one whole, and the next start
// leaves nothing else in the folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/disk/leftovers.h"
#include "support/kill_points.h"
#include "tools/slide_image.h"
#include "tools/snap.h"
#include "tools_fixture.h"

using namespace lanterna::tools;

namespace {

using test_support::Files;
using test_support::FolderFiles;
using test_support::ResetFolder;

class KillSnap : public ToolsTest {};

TEST_F(KillSnap, EveryFileIsTheOldOrTheNewOneAndNothingIsLeft) {
    Picture picture{640, 480, std::vector<uint32_t>(640 * 480, 0)};
    for (int x = 0; x < 320; ++x) picture.pixels[size_t(x) * 641] = 0xFFFFFF;
    std::string why;
    ASSERT_TRUE(WritePicture("in.png", picture, why)) << why;
    const std::string png = test_support::read_file("in.png").value();
    const std::string slide(16384, '\x55');
    struct Case {
        const char* name;
        std::vector<std::string> args;
        Files before;
    } cases[] = {
        {"import --force",
         {"import", "in.png", "in.png", "--tray", "DEMO", "--force"},
         {{"in.png", png}, {"DEMO.000", slide}, {"DEMO.001", slide}}},
        {"export --force",
         {"export", "DEMO.000", "out.png", "--force"},
         {{"DEMO.000", slide}, {"out.png", "old picture"}}},
    };
    int kills = 0;
    for (const Case& c : cases) {
        auto run = [&] {
            std::ostringstream out, err;
            SnapMain(c.args, out, err);
        };
        ResetFolder(c.before);
        ASSERT_FALSE(test_support::KilledAt(1 << 30, run)) << c.name;
        const Files after = FolderFiles();
        int k = 1;
        for (; k < 200; ++k) {
            ResetFolder(c.before);
            if (!test_support::KilledAt(k, run)) break;
            ++kills;
            for (const auto& [name, bytes] : FolderFiles()) {
                if (name.starts_with(".")) continue;  // the next start's
                const bool old = c.before.count(name) && c.before.at(name) == bytes;
                EXPECT_TRUE(old || after.at(name) == bytes)
                    << c.name << ", step " << k << ": " << name;
            }
            platform::remove_leftover_temporaries("");
            for (const auto& [name, bytes] : FolderFiles())
                EXPECT_TRUE(c.before.count(name) || after.count(name))
                    << c.name << ", step " << k << ": " << name << " is left";
        }
        EXPECT_GT(k, 2) << c.name;
        std::printf("%s: %d kills\n", c.name, k - 1);
    }
    std::printf("%d kills in all\n", kills);
}

}  // namespace
