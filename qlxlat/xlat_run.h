// One run of the recoder: its options, screen, file list and closing
// message, and the program's flow from the command line to the exit
// status.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "qlxlat/command_line.h"
#include "qlxlat/messages.h"
#include "qlxlat/xlat_screen.h"

namespace xlat {

inline constexpr int kMaxFiles = 200;
inline constexpr uint64_t kMinFileSize = 10;

// One file to convert, found before any conversion starts.
struct FileEntry {
    std::string path;  // where it was found: the pattern's directory part + host name
    std::string name;  // its short display form (8.3, code page 866)
    uint64_t size = 0; // bytes, from the directory search
};

struct XlatRun {
    XlatOptions options;
    XlatScreen screen;
    std::vector<FileEntry> files;
    uint32_t temp_seed = 0;  // first candidate number of the temporary name
    int pause_ms = 0;        // pause after each file, to let "Ready!" be seen
    // Least time between two ESC tests.  A key poll on the terminal sleeps
    // some tens of milliseconds when nothing was typed, so testing at each
    // of the 50 display points would make every file take over a second;
    // the display points between two tests only draw.
    int key_poll_ms = 0;
    std::chrono::steady_clock::time_point last_key_poll{};
    XlatMessage message;     // how the run ended
    // The usage text for the error stream when the command line was wrong.
    std::string usage_text;
};

// Sets the closing message and returns -1, for the failure paths.
int xlat_fail(XlatRun& run, const char* format, const std::string& arg = std::string());

// The whole run, after the screen backend was opened (or found missing:
// run.screen.on).  Returns the exit status: 0 when every file was
// converted, 1 otherwise.  The windows are closed on return; the caller
// prints run.message.stream (and run.usage_text) once the terminal is
// given back.
int xlat_program(const std::vector<std::string>& words, XlatRun& run);

}  // namespace xlat
