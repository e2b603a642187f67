// A relocation or deletion stopped where a kill could stop it: its journal
// made, the first `renamesDone` renames of its plan made, the "next" line
// added when `marked` (a relocation writes it just before its last rename),
// and the journal let go as a killed program lets it go.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/disk/dos.h"
#include "platform/machine/machine.h"
#include "show_files/slide_move.h"

namespace test_support {

inline void LeaveInterruptedMove(const lanterna::SlideMove& move, size_t renamesDone, bool marked) {
    platform::Dos& dos = platform::pc().dos();
    ASSERT_EQ(dos.begin_journal(lanterna::JournalText(move)), 0);
    for (size_t i = 0; i < renamesDone; ++i)
        std::filesystem::rename(move.renames[i].first, move.renames[i].second);
    if (marked) {
        ASSERT_EQ(dos.add_to_journal("next " + std::to_string(move.renames.size() - 1) + "\n"), 0);
    }
    dos.leave_journal();
}

}  // namespace test_support
