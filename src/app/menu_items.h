// What the program's menus share: an entry drawn with its hot key in the
// title colour, the highlighted entry with its hot key echoed after the
// prompt arrow, the menu keys, and the wait for the next key.
#pragma once

#include <string>
#include <vector>

#include "components/keys.h"

namespace lanterna {

// Where a menu's entries stand: entry k at row firstRow + k, hot key and
// ")" at `column`, the rest two columns on; the echo after the prompt.
struct MenuPlace {
    int firstRow;
    int column;
    int hotAttr;
    int restAttr;
    int echoRow;
    int echoColumn;
    int echoAttr;
};


// Entry k (from 1) of a table, or "" when the table has no such entry.
const std::string& MenuItem(const std::vector<std::string>& items, int k);
// Entry k in its normal colours.
void ShowMenuItem(const std::vector<std::string>& items, int k, const MenuPlace& place);
// Entry k in the highlight (112), its hot key echoed after the prompt.
void HighlightMenuItem(const std::vector<std::string>& items, int k, const MenuPlace& place);
// Polls until a key comes and gives it upper-cased; "" when the host asks
// the program to end (window closed, script over).
std::string NextMenuKey();

}  // namespace lanterna
