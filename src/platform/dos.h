// The disk operating system as the programs see it: 8.3 names in the
// current directory, find first/next, a handle table, block, record and
// text I/O, errors as the system's error numbers.
#pragma once

#include <string>

namespace platform {

class Machine;

class Dos {
public:
    explicit Dos(Machine& m);
    ~Dos();
    Dos(const Dos&) = delete;
    Dos& operator=(const Dos&) = delete;

private:
    Machine& machine_;
};

}  // namespace platform
