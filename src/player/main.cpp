// trillo: plays a music file of up to three voices.
#include <string>
#include <vector>

#include "player/trillo.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return player::RunTrillo(args);
}
