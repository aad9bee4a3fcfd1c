// The recoder's windows: the banner, the file window with the progress
// bar, the usage window and the message window.  All are double-framed
// with a shadow and use literal attributes.
//
// Without a terminal (`on` false) nothing is drawn and nothing waits for a
// key: the program then converts silently and its closing message goes to
// the output streams only.
#pragma once

#include <cstdint>
#include <string>

#include "uikit/window.h"

namespace xlat {

inline constexpr int kBarCells = 50;

struct XlatScreen {
    bool on = false;
    Window banner;
    Window file_window;
    Window usage;
    Window message;
    uint16_t saved_shape = 0;
    int saved_column = 1;
    int saved_row = 1;
    int bar_cells = 0;  // cells of the current file's bar drawn so far
};

// Start-up: saves and hides the cursor, reads the video mode, opens the
// banner.
void xlat_screen_start(XlatScreen& screen);
void xlat_open_file_window(XlatScreen& screen);

// "File: 001 Name: X" while the list is built.
void xlat_show_listed(XlatScreen& screen, int number, const std::string& name);
// The head of a conversion: file, mode, empty bar, size, ESC hint.
void xlat_show_conversion(XlatScreen& screen, const std::string& name, const char* mode_name,
                          uint64_t size);
// The next bar cell and the percentage.
void xlat_show_progress(XlatScreen& screen, int percent);
void xlat_show_ready(XlatScreen& screen);

// The usage window with its reason; waits for a key, then closes it and
// the banner and gives the cursor back.
void xlat_show_usage(XlatScreen& screen, const char* reason);

// The closing message (code page 866 text), for a failure and for the
// final report alike: waits for a key, then closes the message, file and
// banner windows and gives the cursor back.  The caller ends the program.
void recode_fatal(XlatScreen& screen, const std::string& text);

}  // namespace xlat
