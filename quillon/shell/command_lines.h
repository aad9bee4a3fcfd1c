// The command lines that start the help viewer and the floppy format and
// dump programs through the command interpreter.  Every path is quoted for
// the interpreter, so that blanks or shell characters in a directory name
// neither split the path nor run anything.
#pragma once

#include <string>

// "<viewer> <-bw or nothing> <help file> > nul": with the colour scheme
// the switch is an empty word, so two blanks follow the viewer's path.
std::string help_command_line(const std::string& viewer_path, bool mono,
                              const std::string& help_path);

// What the format and dump programs are told about the work disk and the
// machine.
struct FloppyProgramArgs {
    char drive = 'A';         // 'A' or 'B'
    int tracks = 80;          // working geometry of the work disk
    int heads = 2;
    bool at = false;          // computer type AT: "/a"
    bool own_driver = false;  // the program's own diskette driver: "/b"
    bool mono = false;        // monochrome colours: "/n"
};

// The arguments from the work disk, the two diskette settings and the
// colour scheme in force.
FloppyProgramArgs floppy_program_args();

// "<program> A: -t:80 -h:2 /a /b /n > nul", each absent switch a single
// blank, so a colour run on an XT with the machine's diskette service has
// seven blanks between "-h:2" and "> nul".
std::string floppy_command_line(const std::string& program_path, const FloppyProgramArgs& args);
