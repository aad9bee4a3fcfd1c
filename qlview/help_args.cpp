// The viewer's command line.
#include "qlview/help_args.h"

HelpArgs help_parse_args(const std::vector<std::string>& words,
                         const std::string& program_directory) {
    HelpArgs args;
    if (words.empty()) {
        // The path is kept whole, however long: a shortened path would name
        // some other file.
        args.path = program_directory;
        if (!args.path.empty() && args.path.back() != '/') {
            args.path += '/';
        }
        args.path += kDefaultHelpFile;
        return args;
    }
    if (words[0] == "-bw") {
        args.mono = true;
        if (words.size() > 1) {
            args.path = words[1];
        }
        return args;
    }
    args.path = words[0];
    return args;
}
