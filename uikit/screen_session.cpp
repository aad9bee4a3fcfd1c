// Taking and giving back the terminal.  On the terminal backend the cells
// the kit restores are those the program found in video memory; what makes
// the user's own shell screen reappear is the platform's suspend, which
// leaves the alternate screen.  A break or a fatal exit between the two
// calls is covered by the platform's own restore on exit.
#include "uikit/screen_session.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>

#include "platform/console.h"
#include "platform/video.h"
#include "uikit/cells.h"
#include "uikit/video_state.h"
#include "uikit/viewport.h"

namespace {

// Set while screen_close has handed the terminal to the user's screen, so
// that the next screen_open takes it back.  The first screen_open of a run
// finds the terminal already taken by the program's start-up.
bool terminal_handed_back = false;

[[noreturn]] void fatal_out_of_memory() {
    platform::console_close();
    std::fprintf(stderr, "Fatal error: Not enough memory: %s\n", std::strerror(ENOMEM));
    std::exit(1);
}

}  // namespace

void screen_open() {
    std::unique_ptr<uint8_t[]> copy(new (std::nothrow) uint8_t[kScreenBytes + 2]());
    if (!copy) {
        fatal_out_of_memory();
    }
    if (terminal_handed_back) {
        platform::console_resume();
        terminal_handed_back = false;
    }
    video.saved_screen = std::move(copy);
    video_init();

    cursor_get(video.saved_cursor_column, video.saved_cursor_row);
    video.saved_cursor_shape = cursor_shape_get();
    cursor_shape_set(kCursorHidden);

    set_viewport(1, 1, kColumns, kRows);
    save_rect(1, 1, kColumns, kRows, std::span<uint8_t>(video.saved_screen.get(), kScreenBytes));
    clear_viewport();
    video.screen_is_open = 1;
}

void screen_close() {
    if (video.screen_is_open != 1) {
        return;
    }
    set_viewport(1, 1, kColumns, kRows);
    clear_viewport();
    if (video.saved_screen) {
        restore_rect(1, 1, kColumns, kRows,
                     std::span<const uint8_t>(video.saved_screen.get(), kScreenBytes));
        video.saved_screen.reset();
    }
    cursor_shape_set(video.saved_cursor_shape);
    cursor_set(video.saved_cursor_column, video.saved_cursor_row);
    video.screen_is_open = 0;
    platform::video_flush();
    platform::console_suspend();
    terminal_handed_back = true;
}
