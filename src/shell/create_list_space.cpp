#include "shell/startup.h"
#include "state/state.h"

namespace lanterna {

void CreateListSpace() {
    State& s = state();
    s.CountList.assign(kListEntries, 0);
    s.NameList.assign(kListEntries, std::string());
    s.ShowList.assign(kListEntries, std::string());
    s.MarkList.assign(kListEntries, 0);
}

}  // namespace lanterna
