// The program's one key vocabulary: the keys as KEYPOLL gives them (one
// character, or character 0 and the scan code for an extended key) and the
// character and scan codes that the field editor and the boxes report.
#pragma once

#include <string>

namespace components::keys {

// Character codes.
constexpr int kEnterChar = 13;
constexpr int kEscChar = 27;
constexpr int kBackspaceChar = 8;
constexpr int kTabChar = 9;

// Scan codes of the extended keys.
constexpr int kUpScan = 72, kDownScan = 80, kLeftScan = 75, kRightScan = 77;
constexpr int kHomeScan = 71, kEndScan = 79, kPgUpScan = 73, kPgDnScan = 81;
constexpr int kInsScan = 82, kDelScan = 83;

// KEYPOLL's strings.
inline const std::string Enter = "\r";
inline const std::string Esc = "\x1b";
inline const std::string Backspace = "\b";
inline const std::string Tab = "\t";
inline std::string Extended(int scan) { return std::string(1, '\0') + char(scan); }
inline const std::string Up = Extended(kUpScan);
inline const std::string Down = Extended(kDownScan);
inline const std::string Left = Extended(kLeftScan);
inline const std::string Right = Extended(kRightScan);
inline const std::string Home = Extended(kHomeScan);
inline const std::string End = Extended(kEndScan);
inline const std::string PgUp = Extended(kPgUpScan);
inline const std::string PgDn = Extended(kPgDnScan);
inline const std::string Ins = Extended(kInsScan);
inline const std::string Del = Extended(kDelScan);

}  // namespace components::keys
