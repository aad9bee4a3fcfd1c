// qlview: shows the help file of the file manager in a scrolling window
// over the screen, until ESC.
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/process.h"
#include "qlview/qlview_program.h"

int main(int argc, char** argv) {
    // Without a terminal there is nothing to show the help on.
    if (platform::console_open_terminal() != 0) {
        return 1;
    }
    const std::vector<std::string> words(argv + 1, argv + argc);
    const int status = qlview_program(words, platform::program_directory());
    platform::console_close();
    return status;
}
