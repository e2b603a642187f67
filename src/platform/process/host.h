// Facts about the host process that LANTERNA asks for at start-up: free
// memory, its own file name, its command line, and notes for the user to
// read once the front end has given the terminal back.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Free memory in bytes as the host reports it (available physical
// memory). The setting LANTERNA_FREE_MEMORY=BYTES (a whole decimal number)
// takes its place, so the program's low-memory path can be tried; a value
// that is not a whole number is ignored.
int64_t free_memory();

// The running program's own file name as the host has it ("lanterna"),
// without its folder. Empty when the host cannot tell.
std::string program_file_name();

// The command line after the program's name, as one text: the arguments
// joined by single blanks (an argument keeps its own blanks).
void set_command_line(int argc, const char* const* argv);
const std::string& command_line();

// Text for the user that must outlive the screen: printed on standard
// error by print_exit_notes(), which the program calls once its front end
// has shut down.
void note_for_exit(const std::string& line);
void print_exit_notes();

}  // namespace platform
