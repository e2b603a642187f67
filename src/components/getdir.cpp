/*
 * Fills a list with the names matching a pattern, through one first search and repeated next
 * searches.
 */
#include <algorithm>

#include "components/disk.h"
#include "components/services.h"

namespace components {

void GETDIR(std::vector<std::string>& list, const std::string& pattern, int attributes, int mask,
            int& count, int& result) {
    const std::string search = pattern + '\0';
    std::string name(13, ' ');
    count = 0;
    const int kept = attributes;
    int attr = attributes;
    // The lower bound is 0, so the first name goes to element 1.
    int index = 0;
    const int last = int(list.size()) - 1;
    result = 0;
    // Names start at element 1, so a list of 10 elements holds at most 9.
    if (last < 1) return;
    FINDFILE(search, attr, name, 1, result);
    while (result == 0) {
        if (mask == 0 || (attr & mask) != 0) {
            ++index;
            ++count;
            list[size_t(index)] = name.substr(0, name.find('\0'));
            if (index == last) break;
        }
        // FINDFILE put the found file's attributes here; the search attributes must be restored.
        attr = kept;
        FINDFILE(search, attr, name, 2, result);
    }
    // Running out of matches is a normal end, so no match gives count 0 and result 0.
    if (result == 258 || result == 274) result = 0;
}

}  // namespace components
