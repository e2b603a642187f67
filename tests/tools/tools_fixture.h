// A machine with a simulated clock and a fresh folder of its own as the
// current folder, for the tools' tests.
#pragma once

#include <gtest/gtest.h>

#include "platform/disk/dos.h"
#include "show_files/current_show.h"
#include "support/temp_folder.h"
#include "support/test_machine.h"

class ToolsTest : public test_support::MachineTest {
protected:
    void SetUp() override { lanterna::current_show() = {}; }
    void TearDown() override { m.dos().close_all_channels(); }

    test_support::TempFolder folder_{"tools", test_support::TempFolder::kMakeCurrent};
};
