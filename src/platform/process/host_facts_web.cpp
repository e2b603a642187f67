// Memory and the program's own file name in the browser: the page's
// module has no file of its own, so its programs' folder holds a file of
// the program's name (see web/pre.js); the memory is what the module may
// still grow to.
#include <emscripten/heap.h>

#include "platform/process/host.h"
#include "platform/process/host_facts.h"

namespace platform {

int64_t available_memory() {
    return int64_t(emscripten_get_heap_max()) - int64_t(emscripten_get_heap_size());
}

std::string program_file_name() { return "lanterna"; }

}  // namespace platform
