// Taking a command line apart: words at blanks and the trailing "> NUL".
#include <cctype>

#include "platform/process/process.h"

namespace platform {

namespace {

bool same_text(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && b[i] == '\0';
}

bool ends_with_text(const std::string& a, const std::string& tail) {
    return a.size() >= tail.size() && same_text(a.substr(a.size() - tail.size()), tail.c_str());
}

}  // namespace

CommandLine split_command(const std::string& text) {
    CommandLine cmd;
    const std::string line = text.substr(0, text.find('\0'));
    std::string word;
    for (char c : line) {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) cmd.words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) cmd.words.push_back(word);

    // A trailing redirection to the null device: "> NUL", ">NUL", ">> NUL",
    // also glued to the word before ("X>NUL"), in any case.
    auto& w = cmd.words;
    bool redirect = false;
    if (w.size() >= 2 && same_text(w.back(), "NUL") && w[w.size() - 2].back() == '>') {
        w.pop_back();
        redirect = true;
    } else if (!w.empty() && ends_with_text(w.back(), ">NUL")) {
        w.back().resize(w.back().size() - 3);
        redirect = true;
    }
    if (redirect) {
        std::string& arrows = w.back();
        arrows.pop_back();
        if (!arrows.empty() && arrows.back() == '>') arrows.pop_back();
        if (arrows.empty()) w.pop_back();
        cmd.output_to_null = true;
    }
    return cmd;
}

bool is_player_name(const std::string& name) {
    return same_text(name, "TRILLO.EXE") || same_text(name, "TRILLO");
}

}  // namespace platform
