// Memory and the program's own file name, as Linux tells them.
#include "platform/process/host_facts.h"

#include <string>
#include <unistd.h>
#include <vector>

#include "platform/process/host.h"

namespace platform {

int64_t available_memory() {
    long pages = sysconf(_SC_AVPHYS_PAGES);
    long page_size = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || page_size <= 0) return INT64_MAX;  // the host cannot tell: do not refuse
    return int64_t(pages) * int64_t(page_size);
}

std::string program_file_name() {
    std::vector<char> buffer(4096);
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return {};
    std::string path(buffer.data(), size_t(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace platform
