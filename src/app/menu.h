// The program's menus, described as data and driven by one routine: the
// entries drawn with their hot keys in the title colour, the highlight
// with its hot key echoed after the prompt arrow, the menu keys and the
// action of each entry.
#pragma once

#include <span>
#include <string>
#include <string_view>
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

// What a hot key does to the highlight before its entry acts.
enum class HotKeyHighlight {
    stays,    // nothing moves and nothing is drawn
    moves,    // the highlight moves to the entry, nothing is drawn
    redrawn,  // the old entry is shown plain and the highlight moves
};

// An entry's action; it gives the MenuReturn of the call.
using MenuAction = int (*)();

struct Menu {
    MenuPlace place;
    // One hot key for each entry, in entry order; the last is the exit
    // entry, which leaves the menu.
    std::string_view hotKeys;
    // The actions of the entries before the exit entry.
    std::span<const MenuAction> actions;
    HotKeyHighlight hotKeyHighlight = HotKeyHighlight::redrawn;
    // Hot keys whose entry is drawn highlighted while its action runs.
    std::string_view highlightedWhileRunning = {};
    // Whether the exit entry's hot key moves the highlight there.
    bool exitKeyMarksExit = true;

    int exitEntry() const { return int(hotKeys.size()); }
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

// Reads the menu's keys until an entry acts or the user leaves: Up and
// Down move the highlight, wrapping around; Enter acts on the highlighted
// entry; a hot key acts on its entry; the exit entry, its hot key and Esc
// leave. Gives the action's MenuReturn, or FALSE when the user left or the
// host asked the program to end. The menu's screen, with the highlight
// drawn, is the caller's.
int DriveMenu(const Menu& menu, const std::vector<std::string>& items, int& highlight);

}  // namespace lanterna
