// quillon: the two-panel file manager for RT-11 volumes.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/process.h"
#include "platform/video.h"
#include "quillon/shell/quillon_program.h"

int main(int argc, char** argv, char** envp) {
    if (platform::console_open_terminal() != 0) {
        std::fputs("quillon: no usable terminal\n", stderr);
        return 1;
    }
    CommandLine line;
    line.words.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
    for (char** entry = envp; entry != nullptr && *entry != nullptr; ++entry) {
        line.environment.emplace_back(*entry);
    }
    line.program_directory = platform::program_directory();
    line.video_mode = platform::video_mode();
    // This system has no COMSPEC of its own; the platform names the user's
    // shell for it.
    line.default_shell = platform::command_interpreter();

    const int status = quillon_program(line);
    platform::console_close();
    return status;
}
