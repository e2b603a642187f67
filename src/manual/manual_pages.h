// The table help_from_manual writes: one entry per manual page.
#pragma once

#include <cstddef>

namespace manual {

struct ManualPage {
    const char* name;
    const char* help;
};

extern const char kVersionNumber[];
extern const ManualPage kManualPages[];
extern const size_t kManualPageCount;

}  // namespace manual
