// The paths of the programs and files that the file manager uses beside
// itself.  The main program fills the record once at start-up and nothing
// changes it afterwards:
//
//   shell_path           the command interpreter for F9: the COMSPEC
//                        variable, else "command.com" (platform::env_get
//                        gives the user's shell for COMSPEC on this system)
//   options_path         <program directory>/quillon.ini
//   help_path            <program directory>/quillon.hlp
//   viewer_path          <program directory>/qlview
//   format_program_path  <program directory>/qlprep
//   dump_program_path    <program directory>/qlpeek
//
// The program directory is where the file manager's own executable lies
// (platform::program_directory).  The paths are kept whole, however long.
#pragma once

#include <string>

inline constexpr char kOptionsFileName[] = "quillon.ini";
inline constexpr char kHelpFileName[] = "quillon.hlp";
inline constexpr char kViewerName[] = "qlview";
inline constexpr char kFormatProgramName[] = "qlprep";
inline constexpr char kDumpProgramName[] = "qlpeek";

struct ProgramPaths {
    std::string shell_path = "command.com";
    std::string options_path;
    std::string help_path;
    std::string viewer_path;
    std::string format_program_path;
    std::string dump_program_path;
};

extern ProgramPaths program_paths;
