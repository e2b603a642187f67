#include "components/basic.h"
#include "platform/basic/basic_screen.h"
#include "platform/process/host.h"
#include "shell/startup.h"
#include "show_files/current_show.h"

namespace lanterna {

// The host gives memory to a child program on its own, so nothing needs
// to be handed back: only the check of what is free remains.
void ReserveMemory(int& goOn) {
    const int64_t available = platform::free_memory();
    if (kWorkingHeap + kHeapMargin > available) {
        platform::screen_cls();
        platform::screen_print("Not enough memory to run LANTERNA.");
        platform::screen_print("Execution of LANTERNA terminated.");
        platform::note_for_exit("Not enough memory to run LANTERNA.");
        platform::note_for_exit("Execution of LANTERNA terminated.");
        goOn = FALSE;
        return;
    }
    goOn = TRUE;
}

}  // namespace lanterna
