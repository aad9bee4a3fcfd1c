// qlxlat: recodes text files between KOI8, KOI7-2, KOI7-SISO and code page
// 866.  Run from the shell; draws its windows on the terminal when there
// is one and leaves the terminal as it found it.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/console.h"
#include "qlxlat/xlat_keys.h"
#include "qlxlat/xlat_run.h"

int main(int argc, char** argv)
{
    std::vector<std::string> words(argv + 1, argv + argc);
    xlat::XlatRun run;
    run.temp_seed = std::random_device{}();
    run.pause_ms = 15;
    run.key_poll_ms = 150;
    run.screen.on = platform::console_open_terminal() == 0;
    if (run.screen.on)
        platform::set_break_handler(xlat::xlat_break_handler);

    const int status = xlat::xlat_program(words, run);

    if (run.screen.on)
        platform::console_close();
    if (!run.usage_text.empty())
        std::fputs(run.usage_text.c_str(), stderr);
    if (!run.message.stream.empty()) {
        std::FILE* stream = run.message.failure ? stderr : stdout;
        std::fprintf(stream, "%s\n", run.message.stream.c_str());
    }
    return status;
}
