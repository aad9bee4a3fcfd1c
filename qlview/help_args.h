// The viewer's command line: qlview [-bw] [help file].
#pragma once

#include <string>
#include <vector>

inline constexpr char kDefaultHelpFile[] = "quillon.hlp";

struct HelpArgs {
    bool mono = false;  // "-bw": the monochrome colour scheme
    std::string path;   // the help file to show
};

// `words` are the arguments after the program's name; `program_directory`
// is the directory the viewer was loaded from.  Without arguments the file
// is "quillon.hlp" in that directory.  With arguments, an exact "-bw" first
// chooses monochrome and makes the second argument the file (an empty name
// when there is none); otherwise the first argument is the file.  Later
// arguments are ignored.
HelpArgs help_parse_args(const std::vector<std::string>& words,
                         const std::string& program_directory);
