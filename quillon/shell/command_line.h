// The file manager's command line and environment: the colour scheme, the
// paths of the companion files beside the program, and the shell for F9.
#pragma once

#include <string>
#include <vector>

#include "quillon/shell/program_paths.h"

struct CommandLine {
    // The arguments after the program's name.
    std::vector<std::string> words;
    // The environment as NAME=value strings, in order.
    std::vector<std::string> environment;
    // The directory of the program's own file (no trailing separator); an
    // empty one leaves the file names standing alone.
    std::string program_directory;
    // The BIOS video mode found at start (7 is a monochrome screen).
    int video_mode = 3;
    // The shell taken when the environment names none.
    std::string default_shell = "command.com";
};

// True when the monochrome scheme is to be used: the first argument is
// exactly "-bw" (case counts; nothing else on the line has a meaning), or
// else the screen is in mode 7.
bool wants_mono(const CommandLine& line);

// The shell for F9: everything after the first "=" of the first
// environment string whose first seven characters are "COMSPEC", else the
// default.
std::string shell_from_environment(const CommandLine& line);

// The six paths.
ProgramPaths build_program_paths(const CommandLine& line);

// Sets the colour scheme, the work disk's base block (no logical disk is
// mounted at start) and program_paths.
void parse_command_line(const CommandLine& line);
