/*
 * Turns the command line and environment into start-up settings. parse_command_line picks the
 * colour scheme through wants_mono, sets the work disk's base block to 0, and stores the paths
 * that build_program_paths assembles from the environment's shell and the program's own directory.
 */
#include "quillon/shell/command_line.h"

#include "quillon/disk/work_disk.h"
#include "uikit/colour_scheme.h"

namespace {

constexpr int kMonochromeMode = 7;

// Joins the directory and the name with exactly one slash: "dir" and "dir/" both give "dir/NAME",
// and an empty directory gives the bare name.
std::string beside_program(const std::string& directory, const char* name) {
    if (directory.empty()) {
        return name;
    }
    if (directory.back() == '/') {
        return directory + name;
    }
    return directory + "/" + name;
}

}  // namespace

bool wants_mono(const CommandLine& line) {
    if (!line.words.empty() && line.words.front() == "-bw") {
        return true;
    }
    return line.video_mode == kMonochromeMode;
}

std::string shell_from_environment(const CommandLine& line) {
    for (const std::string& entry : line.environment) {
        // Only the first seven characters are compared, so "COMSPECX=a" also matches, while a
        // string shorter than seven never does.
        if (entry.compare(0, 7, "COMSPEC") != 0) {
            continue;
        }
        const std::size_t equals = entry.find('=');
        // A string without "=" is not a variable; the search goes on.
        if (equals == std::string::npos) {
            continue;
        }
        return entry.substr(equals + 1);
    }
    return line.default_shell;
}

ProgramPaths build_program_paths(const CommandLine& line) {
    ProgramPaths paths;
    paths.shell_path = shell_from_environment(line);
    paths.options_path = beside_program(line.program_directory, kOptionsFileName);
    paths.help_path = beside_program(line.program_directory, kHelpFileName);
    paths.viewer_path = beside_program(line.program_directory, kViewerName);
    paths.format_program_path = beside_program(line.program_directory, kFormatProgramName);
    paths.dump_program_path = beside_program(line.program_directory, kDumpProgramName);
    return paths;
}

void parse_command_line(const CommandLine& line) {
    if (wants_mono(line)) {
        colour_scheme_set_mono();
    }
    work_disk.base_block = 0;
    program_paths = build_program_paths(line);
}
