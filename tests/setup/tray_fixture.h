// A tray of numbered slides for the reorganisation tests: slide files
// base.000 ... holding "S1", "S2", ..., a colour line per slide and a tray
// record; readers of the folder, the slide order and the notice box.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "setup_fixture.h"
#include "show_files/current_show.h"
#include "show_files/show_files.h"

namespace setuptest {

using Folder = std::map<std::string, std::string>;

class TrayRun : public SetupRun {
protected:
    // The colour Tray gives the slide holding "S<k>".
    static int ColourOf(const std::string& slide) {
        return (std::stoi(slide.substr(1)) - 1) % 15 + 1;
    }
    // Slide files base.000 ... holding "S1", "S2", ... (file numbers in
    // `numbers`), a colour line per slide (1 ... 15 over again), and a tray
    // record of the slides; the tray is the current, checked show.
    void Tray(const std::vector<int>& numbers, const std::string& base = "T") {
        std::string colours;
        for (int n : numbers) {
            test_support::write_file(lanterna::NumberedFileName(base, n),
                                     "S" + std::to_string(n + 1));
            colours += " " + std::to_string(n % 15 + 1) + " \r\n";
        }
        test_support::write_file(base + ".CLR", colours);
        std::string record(lanterna::kTrayRecordSize, '\0');
        record.replace(0, 5, "Title");
        record[lanterna::tray::kLastSlide] = char((numbers.size() - 1) & 0xFF);
        record[lanterna::tray::kLastSlide + 1] = char((numbers.size() - 1) >> 8);
        test_support::write_file(base + ".TIT", record);
        lanterna::current_show().ShowName = lanterna::current_show().RenumberedShowName = base;
        lanterna::current_show().LastSlide = int(numbers.size()) - 1;
    }
    void Tray(int slides, const std::string& base = "T") {
        std::vector<int> numbers;
        for (int n = 0; n < slides; ++n) numbers.push_back(n);
        Tray(numbers, base);
    }
    // Every file of the folder, hidden ones too, with its bytes.
    Folder Files() const {
        Folder files;
        for (const auto& e : fs::directory_iterator(folder_.path()))
            files[e.path().filename().string()] = test_support::read_file(e.path()).value_or("?");
        return files;
    }
    // The two lines of the notice box, and a text as it stands there.
    std::string Notice() const { return Text(15, 23, 39) + "|" + Text(16, 23, 39); }
    static std::string Centred(const std::string& text) {
        const size_t left = 42 - text.size() / 2 - 23;
        return std::string(left, ' ') + text + std::string(39 - left - text.size(), ' ');
    }
    // The contents of base.000, base.001, ... up to the first missing file.
    static std::vector<std::string> Order(const std::string& base) {
        std::vector<std::string> order;
        for (int n = 0; n <= 999 && fs::exists(lanterna::NumberedFileName(base, n)); ++n)
            order.push_back(ReadFile(lanterna::NumberedFileName(base, n)));
        return order;
    }
    // The record's LastSlide field.
    static int RecordedLastSlide(const std::string& base) {
        const std::string record = ReadFile(base + ".TIT");
        return int16_t(uint8_t(record[lanterna::tray::kLastSlide]) |
                       uint8_t(record[lanterna::tray::kLastSlide + 1]) << 8);
    }
};

}  // namespace setuptest
