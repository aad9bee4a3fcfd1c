/*
 * Alternates the DOS and RT panel key loops, each entered after its key bar is drawn on a cleared
 * key row, until the quit question gets Yes.
 */
#include "quillon/shell/main_loop.h"

#include "quillon/dospanel/dos_listing.h"
#include "quillon/rt11/rt_selection.h"
#include "quillon/shell/dos_panel_keys.h"
#include "quillon/shell/key_bars.h"
#include "quillon/shell/panel_keys.h"
#include "quillon/shell/rt_panel_keys.h"
#include "quillon/shell/rt_panel_load.h"
#include "uikit/message_box.h"

bool ask_quit() {
    return ui_ask(-1, -1, " Quit ", "       Quit Quillon?      ") == 0;
}

void main_loop(int& dos_count, int& rt_count) {
    for (;;) {
        // Counts start at -1, so the first pass reads the DOS listing.
        if (dos_count <= 0) {
            dos_reload(dos_count);
        }
        clear_key_row();
        draw_dos_key_bar();
        if (run_dos_panel(dos_count, rt_count) == kLeaveForOtherPanel) {
            if (rt_count <= 0) {
                load_rt_panel(rt_count, 0);
                rt_clear_selection();
            }
            clear_key_row();
            draw_key_bar();
            if (run_rt_panel(rt_count, dos_count) == kLeaveForOtherPanel) {
                // Tab in the RT panel goes back to the DOS panel without asking.
                continue;
            }
        }
        if (ask_quit()) {
            return;
        }
    }
}
