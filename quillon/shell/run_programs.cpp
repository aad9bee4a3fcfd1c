// Running the shell and the sibling programs.
//
// The shell gets the terminal itself: the program's screen is copied,
// the user's screen comes back (screen_close), the shell runs, and the
// program takes the terminal again (screen_open) and puts its copy back.
// The siblings are started through the command interpreter with their
// standard output sent to the null device; the help viewer draws over the
// shared screen and puts back what it covered.
#include "quillon/shell/run_programs.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <span>
#include <string>

#include "platform/files.h"
#include "platform/process.h"
#include "platform/video.h"
#include "quillon/shell/command_lines.h"
#include "quillon/shell/program_paths.h"
#include "uikit/cells.h"
#include "uikit/colour_scheme.h"
#include "uikit/message_box.h"
#include "uikit/screen_session.h"
#include "uikit/video_state.h"

namespace {

// The whole screen and two bytes more, as the copy has always been sized.
constexpr std::size_t kScreenCopyBytes = kScreenBytes + 2;

void not_found(const char* text) {
    ui_alert(-1, -1, " Error ", text);
}

// Runs a command line through the interpreter and waits.  The child drew
// on the terminal behind the screen backend's back, so every cell is sent
// again at the next flush.
void command_start(const std::string& line) {
    platform::run_command(line);
    platform::video_repaint_all();
}

void run_floppy_program(const std::string& path, const char* missing_text) {
    if (!platform::file_exists(path)) {
        not_found(missing_text);
        return;
    }
    command_start(floppy_command_line(path, floppy_program_args()));
}

}  // namespace

void run_shell() {
    std::unique_ptr<uint8_t[]> copy(new (std::nothrow) uint8_t[kScreenCopyBytes]());
    if (!copy) {
        ui_alert(-1, -1, " Error ", " Run DOS: out of memory ");
        return;
    }
    const std::span<uint8_t> cells(copy.get(), kScreenBytes);
    save_rect(1, 1, kColumns, kRows, cells);
    screen_close();

    std::fputs("Type EXIT to return to QUILLON...\n", stdout);
    std::fflush(stdout);
    // A shell that cannot be started is not reported: the user sees the
    // line above flash by and is back at once.
    platform::run_program(program_paths.shell_path);

    screen_open();
    restore_rect(1, 1, kColumns, kRows, cells);
}

void run_help() {
    if (!platform::file_exists(program_paths.viewer_path)) {
        not_found("Not found Quillon' HELP program");
        return;
    }
    command_start(help_command_line(program_paths.viewer_path, colour_scheme.mono != 0,
                                    program_paths.help_path));
}

void run_format() {
    run_floppy_program(program_paths.format_program_path, "Not found Quillon' FORMAT program");
}

void run_dump() {
    run_floppy_program(program_paths.dump_program_path, "Not found Quillon' DUMP program");
}
