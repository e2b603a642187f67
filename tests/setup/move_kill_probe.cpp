// A program for the kill tests of reorganisation, run in a folder that
// holds the tray T: "move A B" relocates slide A in front of slide B,
// "delete D" deletes slide D (each writing "R" to its output just before
// the move begins, and "D" once it is done), and "start" clears the hidden
// files of dead writers and puts right what a killed one left, as
// LANTERNA's start does, writing the second line of
// its notice.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/disk/leftovers.h"
#include "platform/machine/machine.h"
#include "setup/reorganize.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"
#include "show_files/slide_move.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    platform::Machine machine(platform::Adapter::cga);
    platform::MachineScope scope(machine);
    machine.set_simulated(true);
    const std::string mode = argv[1];
    if (mode == "start") {
        platform::remove_leftover_temporaries("");
        lanterna::PutRightInterruptedMoves("", [](const std::string&, const std::string& second) {
            std::fputs(second.c_str(), stdout);
        });
        return 0;
    }
    lanterna::CurrentShow& show = lanterna::current_show();
    show.ShowName = show.RenumberedShowName = "T";
    if (lanterna::ReadRecordLastSlide("T.TIT", show.LastSlide) != 0) return 2;
    std::fputs("R", stdout);
    std::fflush(stdout);
    if (mode == "move" && argc == 4)
        lanterna::MoveSlideFiles(std::atoi(argv[2]), std::atoi(argv[3]));
    else if (mode == "delete" && argc == 3)
        lanterna::DeleteSlideFiles(std::atoi(argv[2]));
    else
        return 2;
    std::fputs("D", stdout);
    return 0;
}
