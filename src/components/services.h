// Small services: directory lists, file tests, lock states, the error
// buzz, tick delays, key polling and the speaker's tone generator.
#pragma once

#include <string>
#include <vector>

namespace components {

// Fills list (indices 0..size-1, as a list dimensioned from 0) from
// element 1 on with the names matching pattern; see GETDIR's rules.
void GETDIR(std::vector<std::string>& list, const std::string& pattern, int attributes, int mask,
            int& count, int& result);
int EXIST(const std::string& name);  // TRUE or FALSE

void CAPSON();
void CAPSOFF();
void INSON();
void INSOFF();
void NUMON();
void NUMOFF();
void SCRLON();
void SCRLOFF();

void ERRBUZZ();
void TICKDELY(double ticks);
void KEYPOLL(std::string& key, int unused = 0);
void KBCLEAR();
void SPKFREQ(float frequency);
void SPKON();
void SPKOFF();

}  // namespace components
