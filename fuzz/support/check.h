// A property of a fuzz target: when it does not hold, the target stops as
// a crash, and libFuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz {

[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz

#define FUZZ_CHECK(cond)                                                   \
    do {                                                                   \
        if (!(cond)) ::fuzz::Fail(#cond " (" __FILE__ ":" FUZZ_LINE_ ")"); \
    } while (0)
#define FUZZ_STR2_(x) #x
#define FUZZ_STR_(x) FUZZ_STR2_(x)
#define FUZZ_LINE_ FUZZ_STR_(__LINE__)
