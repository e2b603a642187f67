// Golden dumps: a screen's text dump compared with the file
// golden/<name>.txt beside the calling test's source. With the environment
// variable LANTERNA_UPDATE_GOLDEN=1 the file is written instead. A
// mismatch names each row that differs: the text rows with both versions
// and marks under the cells that differ, the attribute rows by column.
//
//     EXPECT_TRUE(test_support::MatchesGolden("main_menu", Dump(m)));
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <source_location>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/video/text_dump.h"
#include "support/temp_folder.h"

namespace test_support {

namespace golden_detail {

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The code points of a UTF-8 line, each as its bytes.
inline std::vector<std::string> Characters(const std::string& line) {
    std::vector<std::string> out;
    for (size_t i = 0; i < line.size();) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(line.substr(i, n));
        i += n;
    }
    return out;
}

// What differs in line `index` (from 0) of a dump: a text row in both
// versions with marks under the cells that differ, or the cells of an
// attribute row that differ.
inline std::string LineDiff(size_t index, const std::string& want, const std::string& got) {
    constexpr size_t kRows = platform::ScreenText::kRows;
    std::ostringstream out;
    if (index >= kRows && index < 2 * kRows) {
        const size_t row = index - kRows + 1;
        out << "  row " << row << " attributes:";
        int shown = 0;
        for (size_t cell = 0; 2 * cell < std::max(want.size(), got.size()); ++cell) {
            const std::string w = 2 * cell < want.size() ? want.substr(2 * cell, 2) : "--";
            const std::string g = 2 * cell < got.size() ? got.substr(2 * cell, 2) : "--";
            if (w == g) continue;
            if (++shown > 12) {
                out << " ...";
                break;
            }
            out << " col " << cell + 1 << " " << w << "->" << g;
        }
        out << "\n";
        return out.str();
    }
    const auto w = Characters(want), g = Characters(got);
    std::string marks;
    for (size_t i = 0; i < std::max(w.size(), g.size()); ++i)
        marks += i < w.size() && i < g.size() && w[i] == g[i] ? ' ' : '^';
    while (!marks.empty() && marks.back() == ' ') marks.pop_back();
    if (index < kRows)
        out << "  row " << index + 1 << " text:\n";
    else
        out << "  line " << index + 1 << ":\n";
    out << "    want |" << want << "|\n    got  |" << got << "|\n          " << marks << "\n";
    return out.str();
}

}  // namespace golden_detail

inline ::testing::AssertionResult MatchesGolden(
    std::string_view name, const std::string& dump,
    std::source_location where = std::source_location::current()) {
    std::filesystem::path source = where.file_name();
    if (source.is_relative()) source = std::filesystem::path(LANTERNA_SOURCE_DIR) / source;
    const std::filesystem::path file =
        source.parent_path() / "golden" / (std::string(name) + ".txt");
    const char* update = std::getenv("LANTERNA_UPDATE_GOLDEN");
    if (update && std::string_view(update) == "1") {
        std::filesystem::create_directories(file.parent_path());
        write_file(file, dump);
        std::fprintf(stderr, "golden file written: %s\n", file.string().c_str());
        return ::testing::AssertionSuccess();
    }
    const auto golden = read_file(file);
    if (!golden)
        return ::testing::AssertionFailure()
               << "no golden file " << file.string() << " (LANTERNA_UPDATE_GOLDEN=1 writes it)";
    if (*golden == dump) return ::testing::AssertionSuccess();
    const auto want = golden_detail::Lines(*golden), got = golden_detail::Lines(dump);
    std::string diff;
    int differing = 0;
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        const std::string w = i < want.size() ? want[i] : "", g = i < got.size() ? got[i] : "";
        if (w == g) continue;
        if (++differing > 20) {
            diff += "  ... and more\n";
            break;
        }
        diff += golden_detail::LineDiff(i, w, g);
    }
    if (want.size() != got.size())
        diff += "  " + std::to_string(want.size()) + " lines wanted, " +
                std::to_string(got.size()) + " got\n";
    if (differing == 0 && want.size() == got.size()) diff += "  (only the line ends differ)\n";
    return ::testing::AssertionFailure() << "the screen differs from " << file.string()
                                         << " (LANTERNA_UPDATE_GOLDEN=1 writes it anew):\n"
                                         << diff;
}

}  // namespace test_support
