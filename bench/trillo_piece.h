// A three-voice piece of about 60 seconds at tempo 0, in the music
// language, for the benchmarks.
#pragma once

#include <string>
#include <vector>

inline std::vector<std::string> trillo_sixty_second_piece() {
    // 60 s at 4,616 steps a unit is 852 units: 213 eighths, 106 quarters
    // and an eighth, 53 halves and an eighth.
    std::vector<std::string> lines;
    auto voice = [&](const std::string& head, const std::string& cell, int count,
                     const std::string& tail) {
        std::string line = head;
        for (int i = 0; i < count; ++i) {
            if (line.size() + cell.size() > 78) {
                lines.push_back(line);
                line.clear();
            }
            line += cell;
        }
        line += tail;
        lines.push_back(line);
        lines.push_back("");
    };
    voice("V1 O4 L8 ", "CEGE DFAF ", 26, "CEGE D");  // 26 x 8 + 5 = 213 eighths
    voice("V2 O3 L4 ", "CGAE ", 26, "CG D8");        // 106 quarters and an eighth
    voice("V3 O2 L2 ", "CFGC ", 13, "C D8");         // 53 halves and an eighth
    return lines;
}
