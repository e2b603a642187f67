// Running the command lines LANTERNA composes for the player, such as
// "TRILLO.EXE SONG.MUS 0 2 > NUL", without a command shell.
//
// The text is split at blanks; a trailing "> NUL" sends the child's
// standard output to the null device; the program name "TRILLO.EXE" (or
// "TRILLO", any case) stands for the player program `trillo`, looked up in
// the current directory, then beside the running executable, then along
// PATH. The child gets the remaining words as its arguments, literally:
// no shell ever sees them. The player is the only program the system runs;
// any other program name is answered with "not found".
#pragma once

#include <string>
#include <vector>

namespace platform {

class Machine;

// Results of run_command: 0 when the program ran (whatever its exit code),
// otherwise the system's error number for starting a program.
namespace run_error {
constexpr int none = 0;
constexpr int not_found = 2;      // no such program, or not the player
constexpr int access_denied = 5;  // found but may not be started
constexpr int no_memory = 8;      // the host could not make the process
constexpr int bad_format = 11;    // found but not a program the host runs
}  // namespace run_error

// A command line taken apart: the program name, its arguments, and whether
// standard output goes to the null device.
struct CommandLine {
    std::vector<std::string> words;  // words[0] is the program name
    bool output_to_null = false;
};

// Splits text at blanks (spaces and tabs; runs of them count as one) and
// takes a trailing "> NUL", ">NUL" or ">> NUL" (any case, also glued to the
// word before: "X>NUL") off as the redirection.
// Text from a NUL character on is not part of the command, as the system's
// names end there. Every other character, ">" included, stays in a word.
CommandLine split_command(const std::string& text);

// Whether a program name stands for the player: "TRILLO.EXE" or "TRILLO",
// any case.
bool is_player_name(const std::string& name);

// Where the player program is looked for, in this order. An empty folder
// is skipped.
struct ProgramSearch {
    std::string current_dir;        // the current directory
    std::string executable_dir;     // the folder of the running program
    std::vector<std::string> path;  // PATH entries
};

// The host's folders: the working directory, the folder of
// /proc/self/exe and PATH split at ":".
ProgramSearch host_program_search();

// The host file name of the player program.
constexpr const char* player_file_name = "trillo";

// The full file name of the first executable regular file named
// player_file_name in the search folders; empty when there is none.
std::string find_player(const ProgramSearch& search);

// Runs commandLine and waits for it to end, its standard input the null
// device. Before the start the machine's front end presents the screen
// and is suspended (the audio device is given back, the picture stays up);
// it is resumed once the child has ended. Meanwhile the front end's
// aside() handles the host's events: keys typed are dropped, and when it
// asks (Ctrl+C) the child gets SIGINT, and SIGKILL a second later if it is
// still running; the program goes on. Returns a run_error number (see
// above); the caller may ignore it. When exitCode is given it receives the
// child's exit code (128 + signal number when a signal ended it), or -1
// when no child ran. Never throws.
//
// The child never outlives this process: it gets SIGTERM when this process
// ends, however it ends (SIGKILL too), and a front end's handler of a
// signal that ends the program stops it first (stop_running_program).
int run_command(Machine& m, const std::string& commandLine, int* exitCode = nullptr);

// In the browser the player is no program file but code of the same
// module: run_command() calls the entry registered here with the
// arguments after the program name, its standard input and (with "> NUL")
// output the null device, and takes its return value as the exit code.
// Ctrl+C makes its sound output fail at once, so that it ends soon; the
// exit code is then 130, as for a child ended by SIGINT.
using PlayerEntry = int (*)(const std::vector<std::string>& args);
void set_player_entry(PlayerEntry entry);
int run_command(Machine& m, const std::string& commandLine, const ProgramSearch& search,
                int* exitCode = nullptr);

// Sends SIGTERM to the program run_command is waiting for, if any; safe
// to call from a signal handler.
void stop_running_program();

}  // namespace platform
