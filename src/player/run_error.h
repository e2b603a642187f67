// The run-time errors that stop TRILLO: their numbers are its exit codes.
#pragma once

#include <string>

namespace player {

constexpr int kNoError = 0;
constexpr int kFileNotFound = 2;
constexpr int kDivisionByZero = 11;
constexpr int kInvalidNumber = 106;
constexpr int kOutOfMemory = 203;

// "Runtime error <n> at <place>"
std::string RuntimeErrorLine(int number, const std::string& place);

}  // namespace player
