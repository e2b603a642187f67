/*
 * Looks up a fixed list of capability names through ncurses and turns the key strings among them
 * into sequences for the key decoder. read_terminfo() copies the values into a TermCaps, after
 * which ncurses is no longer needed; terminfo_keys() works from that copy alone. The key tables
 * below drive both steps, so a key added to one of them is both fetched and mapped.
 */
#include "platform/terminal/terminfo.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/terminal/pc_keys.h"

// <term.h> defines many short macros; it comes last and only here.
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace platform::term {

namespace {

struct NamedKey {
    const char* base;  // the extended name's stem (kLFT...) or a standard name
    EditKey key;
};

// Standard names of the plain keys.
constexpr NamedKey kPlain[] = {
    {"kcuu1", EditKey::up},    {"kcud1", EditKey::down}, {"kcub1", EditKey::left},
    {"kcuf1", EditKey::right}, {"khome", EditKey::home}, {"kend", EditKey::end},
    {"kpp", EditKey::pgup},    {"knp", EditKey::pgdn},   {"kich1", EditKey::ins},
    {"kdch1", EditKey::del},   {"kb2", EditKey::center}, {"kcbt", EditKey::backtab},
};

// Standard names of the shifted keys.
constexpr NamedKey kShifted[] = {
    {"kri", EditKey::up},     {"kind", EditKey::down}, {"kLFT", EditKey::left},
    {"kRIT", EditKey::right}, {"kHOM", EditKey::home}, {"kEND", EditKey::end},
    {"kPRV", EditKey::pgup},  {"kNXT", EditKey::pgdn}, {"kIC", EditKey::ins},
    {"kDC", EditKey::del},
};

// Stems of the extended names; the suffix 2-8 is the xterm modifier.
constexpr NamedKey kExtended[] = {
    {"kUP", EditKey::up},     {"kDN", EditKey::down},  {"kLFT", EditKey::left},
    {"kRIT", EditKey::right}, {"kHOM", EditKey::home}, {"kEND", EditKey::end},
    {"kPRV", EditKey::pgup},  {"kNXT", EditKey::pgdn}, {"kIC", EditKey::ins},
    {"kDC", EditKey::del},
};

// Each extended stem is asked for with the suffixes 2 to 8, so kLFT stands for kLFT2 up to kLFT8.
std::vector<std::string> wanted_names() {
    std::vector<std::string> names = {"smcup", "rmcup", "civis", "cnorm",
                                      "Ss",    "Se",    "smam",  "rmam"};
    for (const NamedKey& k : kPlain) names.emplace_back(k.base);
    for (const NamedKey& k : kShifted) names.emplace_back(k.base);
    for (const NamedKey& k : kExtended)
        for (int m = 2; m <= 8; ++m) names.push_back(std::string(k.base) + std::to_string(m));
    for (int f = 1; f <= 12; ++f) names.push_back("kf" + std::to_string(f));
    names.emplace_back("kent");
    return names;
}

// An absent capability comes back empty and is skipped here. So are a lone ESC and strings that
// begin with another byte: only real escape sequences enter the table.
void add(KeyTable& table, const TermCaps& caps, const std::string& name, KeyEvent key) {
    std::string s = caps.get(name);
    if (s.size() >= 2 && s[0] == '\x1b') table.push_back(KeySequence{s, key});
}

}  // namespace

TermCaps read_terminfo(const std::string& term) {
    TermCaps caps;
    std::string name = term;
    if (name.empty()) {
        const char* t = std::getenv("TERM");
        if (!t || !*t) return caps;
        name = t;
    }
    int err = 0;
    // setupterm() replaces the global cur_term, so the earlier one is kept and put back on both
    // ways out.
    TERMINAL* previous = cur_term;
    // With somewhere to put the error code, setupterm() returns on failure; given a null pointer
    // it would print a message and exit the program.
    if (setupterm(const_cast<char*>(name.c_str()), -1, &err) != OK) {
        set_curterm(previous);
        return caps;
    }
    caps.found = true;
    for (const std::string& n : wanted_names()) {
        char* v = tigetstr(const_cast<char*>(n.c_str()));
        // tigetstr() answers null for an absent string and (char*)-1 for a name that is not a
        // string capability. The assignment copies the text, which must outlive del_curterm().
        if (v && v != reinterpret_cast<char*>(-1)) caps.strings[n] = v;
    }
    caps.colors = tigetnum(const_cast<char*>("colors"));
    TERMINAL* mine = cur_term;
    set_curterm(previous);
    // Freed only after the earlier terminal is current again, so cur_term is not left pointing at
    // freed memory.
    del_curterm(mine);
    return caps;
}

KeyTable terminfo_keys(const TermCaps& caps) {
    KeyTable table;
    for (const NamedKey& k : kPlain) add(table, caps, k.base, edit_key(k.key, 0));
    for (const NamedKey& k : kShifted) add(table, caps, k.base, edit_key(k.key, mod::shift));
    // The xterm suffix is one more than the modifier bits: kLFT5 gives 4, which is Ctrl, and kLFT2
    // gives 1, Shift.
    for (const NamedKey& k : kExtended)
        for (int m = 2; m <= 8; ++m)
            add(table, caps, std::string(k.base) + std::to_string(m), edit_key(k.key, m - 1));
    for (int f = 1; f <= 12; ++f)
        add(table, caps, "kf" + std::to_string(f), edit_key(function_key(f - 1), 0));
    add(table, caps, "kent", KeyEvent{13, 28, 0});
    return table;
}

}  // namespace platform::term
