// A stand-in for the player in the process tests: writes its argument
// vector, one word a line, to the file named by PROCESS_PROBE_OUT, prints a
// line on standard output and ends with the exit code PROCESS_PROBE_EXIT
// (0 without it).
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (const char* out = std::getenv("PROCESS_PROBE_OUT")) {
        if (std::FILE* f = std::fopen(out, "w")) {
            for (int i = 0; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
            std::fclose(f);
        }
    }
    std::printf("probe says hello\n");
    const char* code = std::getenv("PROCESS_PROBE_EXIT");
    return code ? std::atoi(code) : 0;
}
