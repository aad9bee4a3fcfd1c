// programs-driver: a full screen of known text with the two keys that
// start other programs, for the end-to-end test of run_help and
// run_shell: F1 starts the built help viewer over this screen, F9 the
// shell named by COMSPEC; 'q' ends.  It takes the terminal the way the
// file manager does (screen_open / screen_close).
#include <cstdio>
#include <string>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "quillon/shell/program_paths.h"
#include "quillon/shell/run_programs.h"
#include "uikit/dialogs.h"
#include "uikit/screen.h"

namespace {

constexpr uint8_t kScanF9 = 0x43;

void draw_screen() {
    for (int row = 1; row <= 25; ++row) {
        std::string line = "row " + std::to_string(row) + " ";
        while (line.size() < 80) {
            line += static_cast<char>('a' + (line.size() + static_cast<std::size_t>(row)) % 26);
        }
        put_text_raw(0, row - 1, line.substr(0, 80), 0x17);
    }
    put_text_raw(30, 0, " DRIVER READY ", 0x70);
}

}  // namespace

int main() {
    if (platform::console_open_terminal() != 0) {
        std::fprintf(stderr, "no terminal\n");
        return 1;
    }
    program_paths.shell_path = platform::env_get("COMSPEC").value_or("command.com");
    program_paths.viewer_path = std::string(QUILLON_BIN_DIR) + "/" + kViewerName;
    program_paths.help_path = std::string(QUILLON_BIN_DIR) + "/" + kHelpFileName;

    screen_open();
    draw_screen();
    for (;;) {
        const int key = ui_getkey();
        if (key == 'q') {
            break;
        }
        if (key != 0) {
            continue;
        }
        const uint8_t scan = read_key();
        if (scan == platform::kScanF1) {
            run_help();
        } else if (scan == kScanF9) {
            run_shell();
        }
    }
    screen_close();
    platform::console_close();
    return 0;
}
