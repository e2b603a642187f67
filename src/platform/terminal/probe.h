// Asking the terminal what it can do: metaSendsEscape's state (DECRQM
// 1036), kitty graphics (a query image), sixel (";4" in the DA1 answer).
// DA1 goes last: every terminal answers it, and in order, so its answer
// ends the wait.
#pragma once

#include <string>
#include <string_view>

namespace platform::term {

struct Replies {
    bool da1 = false;    // the DA1 answer has come
    bool sixel = false;  // DA1 lists 4
    bool kitty = false;  // the kitty graphics query was answered OK
    int meta_sends_escape =
        0;             // DECRQM answer for mode 1036: 0 none, 1 set, 2 reset, 3/4 permanent
    std::string rest;  // everything else (keys typed meanwhile)
};

// The queries to send; the graphics query only when `graphics`.
std::string probe_queries(bool graphics);

// The answers found in `bytes`; an unfinished answer at the end stays in
// `rest`.
Replies parse_replies(std::string_view bytes);

}  // namespace platform::term
