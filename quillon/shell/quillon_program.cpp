/*
 * Runs start-up, the panel loop and the stop sequence, then prints the sign-off.
 */
#include "quillon/shell/quillon_program.h"

#include <cstdio>

#include "quillon/shell/main_loop.h"
#include "quillon/shell/start_up.h"
#include "quillon/shell/stop_program.h"

const char* const kSignOff =
    "Quillon Ver. 3.1 - RT-11 volumes on the PC.\n"
    "Session ended.\n";

int quillon_program(const CommandLine& line) {
    int dos_count = -1;
    int rt_count = -1;
    // ESC at the welcome window ends at once with status 0: no main loop, stop sequence or
    // sign-off.
    if (start_up(line, dos_count, rt_count) == kStartWelcomeEsc) {
        return 0;
    }
    main_loop(dos_count, rt_count);
    stop_program();
    std::fputs(kSignOff, stdout);
    std::fflush(stdout);
    return 0;
}
