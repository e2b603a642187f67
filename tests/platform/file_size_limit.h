// A disk that fills up, as a test can make one even as root: a file size
// limit (RLIMIT_FSIZE) for this process while the object lives. Writes
// past it fail with EFBIG only where the program ignores SIGXFSZ, as the
// disk layer does; otherwise the signal ends the test, which then fails.
#pragma once

#include <sys/resource.h>

namespace test_support {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit now = old_;
        now.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &now);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
};

}  // namespace test_support
