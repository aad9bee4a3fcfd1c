// The command line and the environment: the colour scheme, the shell for
// F9 and the paths beside the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillon/disk/work_disk.h"
#include "quillon/shell/command_line.h"
#include "uikit/colour_scheme.h"

namespace {

// One row of the monochrome check: the arguments, the video mode reported for the screen, and
// whether wants_mono must pick the monochrome scheme.
struct MonoCase {
    std::vector<std::string> words;
    int video_mode;
    bool mono;
};

// Only an exact, lower-case "-bw" as the first word asks for monochrome; video mode 7 gives it
// whatever the words say, so "-BW" there still yields true.
const MonoCase kMonoCases[] = {
    {{"-bw"}, 3, true},
    {{"-BW"}, 3, false},          // case counts
    {{"x", "-bw"}, 3, false},     // only the first argument is looked at
    {{"-bw", "x"}, 3, true},
    {{"-bwx"}, 3, false},
    {{}, 7, true},                // a monochrome screen
    {{"-BW"}, 7, true},
    {{}, 3, false},
};

TEST(CommandLine, MonochromeSchemeChoice) {
    for (const MonoCase& c : kMonoCases) {
        CommandLine line;
        line.words = c.words;
        line.video_mode = c.video_mode;
        // The message names the first word (or "(none)") and the mode, so a failing row can be
        // told apart.
        EXPECT_EQ(wants_mono(line), c.mono)
            << (c.words.empty() ? std::string("(none)") : c.words[0]) << " mode " << c.video_mode;
    }
}

struct ShellCase {
    std::vector<std::string> environment;
    std::string shell;
};

// The shell is the value after the first "=" of the first entry beginning with the seven
// upper-case letters COMSPEC; an entry without "=" falls back to default_shell, while an empty
// value comes back empty.
const ShellCase kShellCases[] = {
    {{"PATH=/bin", "HOME=/root"}, "DEFAULT"},
    {{"COMSPEC=/bin/bash"}, "/bin/bash"},
    {{"PATH=/bin", "COMSPEC=/bin/sh", "COMSPEC=/bin/zsh"}, "/bin/sh"},  // the first one
    {{"comspec=/bin/bash"}, "DEFAULT"},                                // case counts
    {{"COMSPECIAL=/bin/dash"}, "/bin/dash"},                           // seven characters only
    {{"COMSPEC"}, "DEFAULT"},                                          // no value at all
    {{"COMSPEC=a=b"}, "a=b"},                                          // after the first "="
    {{"COMSPEC="}, ""},
};

TEST(CommandLine, ShellFromTheEnvironment) {
    for (const ShellCase& c : kShellCases) {
        CommandLine line;
        line.environment = c.environment;
        line.default_shell = "DEFAULT";
        EXPECT_EQ(shell_from_environment(line), c.shell) << c.environment.back();
    }
}

TEST(CommandLine, PathsBesideTheProgram) {
    CommandLine line;
    line.program_directory = "/opt/quillon/bin";
    const ProgramPaths paths = build_program_paths(line);
    EXPECT_EQ(paths.options_path, "/opt/quillon/bin/quillon.ini");
    EXPECT_EQ(paths.help_path, "/opt/quillon/bin/quillon.hlp");
    EXPECT_EQ(paths.viewer_path, "/opt/quillon/bin/qlview");
    EXPECT_EQ(paths.format_program_path, "/opt/quillon/bin/qlprep");
    EXPECT_EQ(paths.dump_program_path, "/opt/quillon/bin/qlpeek");
}

// A root directory gets no second slash, and an empty directory leaves the bare file name.
TEST(CommandLine, PathsAtTheRootAndWithoutADirectory) {
    CommandLine line;
    line.program_directory = "/";
    EXPECT_EQ(build_program_paths(line).options_path, "/quillon.ini");
    line.program_directory = "";
    EXPECT_EQ(build_program_paths(line).viewer_path, "qlview");
}

TEST(CommandLine, ParseSetsSchemePathsAndBaseBlock) {
    colour_scheme = kColourScheme;
    // A non-zero base block beforehand shows that parse_command_line resets it to 0.
    work_disk.base_block = 120;
    CommandLine line;
    line.words = {"-bw"};
    line.program_directory = "/p";
    line.environment = {"COMSPEC=/bin/sh"};
    parse_command_line(line);
    EXPECT_EQ(colour_scheme.mono, 1);
    EXPECT_EQ(work_disk.base_block, 0);
    EXPECT_EQ(program_paths.shell_path, "/bin/sh");
    EXPECT_EQ(program_paths.help_path, "/p/quillon.hlp");
    // The globals go back to their defaults so later tests start from the colour scheme and a
    // fresh work disk.
    colour_scheme = kColourScheme;
    work_disk = WorkDisk{};
}

}  // namespace
