/*
 * Tears the program down: stop_program closes both panel windows, releases the diskettes and gives
 * back the screen; on_ctrl_break beeps, runs it and exits.
 */
#include "quillon/shell/stop_program.h"

#include <cstdlib>

#include "platform/console.h"
#include "quillon/disk/media_state.h"
#include "quillon/shell/panel_frame.h"
#include "uikit/beep.h"
#include "uikit/screen_session.h"

void stop_program() {
    window_close(dos_panel_window);
    window_close(rt_panel_window);
    release_diskettes();
    screen_close();
}

void on_ctrl_break() {
    ui_beep();
    stop_program();
    platform::console_close();
    std::exit(0);
}
