// The test support's temporary folder, by the name the player's
// end-to-end tests (tests/e2e) use.
#pragma once

#include "support/temp_folder.h"

using TempFolder = test_support::TempFolder;
