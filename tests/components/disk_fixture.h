// The disk services on a machine of the test's own, with a scratch folder
// made the current folder for the test.
#pragma once

#include <string>

#include "components/disk.h"
#include "support/temp_folder.h"
#include "support/test_machine.h"

namespace disktest {

// The zero byte that ends a name for the disk services.
inline const std::string NUL(1, '\0');

class DiskTest : public test_support::MachineTest {
protected:
    test_support::TempFolder scratch{"disk", test_support::TempFolder::kMakeCurrent};
};

}  // namespace disktest
