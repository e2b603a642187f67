// What the host itself tells about memory (under free_memory()).
#pragma once

#include <cstdint>

namespace platform {

// Available physical memory in bytes; INT64_MAX when the host cannot tell.
int64_t available_memory();

}  // namespace platform
