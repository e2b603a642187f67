// A tray record that cannot be read: the setup actions that need it name the
// file and go back to the menu, instead of going on with another tray's
// values (and writing them over this tray's files).
#include <filesystem>
#include <string>

#include "app/startup_facts.h"
#include "setup/setup_menu.h"
#include "setup_fixture.h"
#include "show_files/current_show.h"

using namespace lanterna;
using namespace setuptest;

namespace {

class TrayNotice : public SetupRun {};

TEST_F(TrayNotice, AnUnreadableRecordIsNamedAndTheActionGoesBack) {
    struct Case {
        const char* name;
        char key;
    } cases[] = {{"title page", 'C'}, {"intermission", 'I'}, {"slide colour", 'S'}};
    for (const Case& c : cases) {
        Start();
        folder_.clear();
        folder_.write("SHOW.000", std::string(16384, '\0'));
        folder_.write("SHOW.CLR", " 4 \r\n");
        std::filesystem::create_directory(folder_.path() /
                                          "SHOW.TIT");  // cannot be opened as a file
        current_show().ShowName = "SHOW";
        current_show().LastSlide = 40;  // another tray's, read before
        const int menuReturn = RunWithKeys(SetupMenu, startup().SetupMenuItems, {Ch(c.key)});
        // The action ends on its notice: the screen still shows it.
        EXPECT_NE(Text(15, 23, 39).find("Cannot read SHOW.TIT"), std::string::npos) << c.name;
        EXPECT_NE(Text(16, 23, 39).find("A folder named SHOW.TIT"), std::string::npos)
            << c.name << Text(16, 23, 39);
        EXPECT_EQ(menuReturn, TRUE) << c.name;
        EXPECT_EQ(folder_.read("SHOW.CLR"), " 4 \r\n") << c.name;
        EXPECT_FALSE(m.dos().channel_open(1)) << c.name;
    }
}

}  // namespace
