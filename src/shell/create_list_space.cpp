/*
 * Gives the four lists kListEntries entries each, zero or empty, and drops whatever they held
 * before.
 */
#include "app/startup_facts.h"
#include "shell/startup.h"

namespace lanterna {

void CreateListSpace() {
    StartupFacts& start = startup();
    start.CountList.assign(kListEntries, 0);
    start.NameList.assign(kListEntries, std::string());
    start.ShowList.assign(kListEntries, std::string());
    start.MarkList.assign(kListEntries, 0);
}

}  // namespace lanterna
