// lanterna-record: see tools/record.h.
#include <string>
#include <vector>

#include "tools/record.h"

// Passes on the arguments without the program name; RecordMain's result becomes the exit code.
int main(int argc, char** argv) {
    return lanterna::tools::RecordMain(std::vector<std::string>(argv + 1, argv + argc));
}
