// Building the command lines of the sibling programs.
#include "quillon/shell/command_lines.h"

#include "platform/process.h"
#include "quillon/disk/drive_params.h"
#include "quillon/disk/work_disk.h"
#include "uikit/colour_scheme.h"

namespace {

// The DOS null device; the platform points it at /dev/null.
constexpr char kToNull[] = " > nul";

}  // namespace

std::string help_command_line(const std::string& viewer_path, bool mono,
                              const std::string& help_path) {
    return platform::shell_quote(viewer_path) + " " + (mono ? "-bw" : "") + " " +
           platform::shell_quote(help_path) + kToNull;
}

FloppyProgramArgs floppy_program_args() {
    FloppyProgramArgs args;
    // work_disk.kind counts from 'A': kind 0 gives drive A and kind 1 gives B.
    args.drive = static_cast<char>('A' + work_disk.kind);
    args.tracks = work_disk.tracks;
    args.heads = work_disk.heads;
    // Each switch tests for one exact setting, so any other computer or BIOS type leaves it false.
    args.at = computer_type == kComputerAT;
    args.own_driver = bios_type == kBiosInternal;
    args.mono = colour_scheme.mono != 0;
    return args;
}

std::string floppy_command_line(const std::string& program_path, const FloppyProgramArgs& args) {
    std::string line = platform::shell_quote(program_path);
    line += ' ';
    line += args.drive;
    line += ": -t:" + std::to_string(args.tracks) + " -h:" + std::to_string(args.heads);
    // An absent switch adds two blanks where a present one adds " /a". Drive B, 40 tracks, one
    // head and only /a give "B: -t:40 -h:1 /a", then five blanks before "> nul".
    line += args.at ? " /a" : "  ";
    line += args.own_driver ? " /b" : "  ";
    line += args.mono ? " /n" : "  ";
    return line + kToNull;
}
