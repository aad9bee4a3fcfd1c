// The DOS panel's keys.  The commands do their work and report their own
// errors; the loop then decides what to reload and redraw.
#include "quillon/shell/dos_panel_keys.h"

#include <cstddef>

#include "platform/drives.h"
#include "platform/keyboard.h"
#include "quillon/disk/error_code.h"
#include "quillon/disk/error_text.h"
#include "quillon/dospanel/dos_drive_menu.h"
#include "quillon/dospanel/dos_file_commands.h"
#include "quillon/dospanel/dos_info.h"
#include "quillon/dospanel/dos_listing.h"
#include "quillon/dospanel/dos_open_volume.h"
#include "quillon/dospanel/dos_panel.h"
#include "quillon/dospanel/dos_selection.h"
#include "quillon/dospanel/panel_menu.h"
#include "quillon/dospanel/panel_sort.h"
#include "quillon/rt11/rt_selection.h"
#include "quillon/shell/cursor_moves.h"
#include "quillon/shell/key_bars.h"
#include "quillon/shell/panel_keys.h"
#include "quillon/shell/panel_lines.h"
#include "quillon/shell/rt_panel_load.h"
#include "quillon/shell/run_programs.h"
#include "uikit/beep.h"
#include "uikit/dialogs.h"
#include "uikit/key_wait.h"

namespace {

bool is_directory_line(int line, int count) {
    if (line < 0 || line >= count || static_cast<std::size_t>(line) >= dos_panel.entries.size()) {
        return false;
    }
    return (dos_panel.entries[static_cast<std::size_t>(line)].attributes &
            platform::kAttrDirectory) != 0;
}

// The listing read again, the selection cleared, the panel redrawn.
void refresh(PanelCursor& cursor, int& dos_count) {
    dos_clear_selection();
    dos_reload(dos_count);
    panel_refresh(cursor, dos_count);
}

// A command that may have changed the directory reads it again; one that
// did nothing leaves the panel as it is.
void after_command(PanelCursor& cursor, int& dos_count, int changed) {
    if (changed != 0) {
        refresh(cursor, dos_count);
    } else {
        panel_set_viewport(cursor.panel);
    }
}

// F3: a drive chosen in the menu was listed there; its count is the
// panel's now, also -1 when that read was aborted, so that no count of
// an earlier listing survives.  The menu's prompt gives the key bar back.
void choose_drive(PanelCursor& cursor, int& dos_count) {
    const DosDriveChoice choice = dos_choose_drive();
    draw_dos_key_bar();
    if (choice.read) {
        dos_count = choice.count;
        dos_clear_selection();
        panel_refresh(cursor, dos_count);
    }
}

// F5 and F6: files went into the RT-11 volume, whose directory is read
// again and shown plain, and the DOS directory (a move deleted files).
void copy_to_rt(PanelCursor& cursor, int& dos_count, int& rt_count, int move) {
    if (dos_copy_to_rt(cursor.cursor_index, dos_count, move) == 0) {
        panel_set_viewport(cursor.panel);
        return;
    }
    load_rt_panel(rt_count, 0);
    rt_clear_selection();
    draw_plain_page(kPanelRt, rt_count);
    refresh(cursor, dos_count);
}

// Enter opened a volume file as the work disk: the RT panel is loaded
// from it, with nothing selected, and takes over as Tab would hand over.
void open_volume(const PanelCursor& cursor, int dos_count, int& rt_count) {
    load_rt_panel(rt_count, 0);
    rt_clear_selection();
    cursor_leave(cursor, dos_count);
}

// An extended key; false when the loop ends, with the result in `result`.
bool extended_key(PanelCursor& cursor, int& dos_count, int& rt_count, uint8_t scan, int& result) {
    if (cursor_key(cursor, dos_count, scan)) {
        return true;
    }
    switch (scan) {
    case platform::kScanF1:
        run_help();
        panel_set_viewport(cursor.panel);
        return true;
    case kScanF2:
        if (panel_menu(kPanelDos) != 0) {
            refresh(cursor, dos_count);
        } else {
            panel_set_viewport(cursor.panel);
        }
        return true;
    case kScanF3:
        choose_drive(cursor, dos_count);
        return true;
    case kScanF4:
        if (dos_count >= 1) {
            dos_show_info(dos_count);
        }
        return true;
    case kScanF5:
    case kScanF6:
        if (dos_count >= 1) {
            copy_to_rt(cursor, dos_count, rt_count, scan == kScanF6 ? 1 : 0);
        }
        return true;
    case kScanF7:
        after_command(cursor, dos_count, dos_make_directory());
        return true;
    case kScanF8:
        if (dos_count >= 1) {
            after_command(cursor, dos_count, dos_delete(cursor.cursor_index, dos_count));
        }
        return true;
    case kScanF9:
        run_shell();
        panel_set_viewport(cursor.panel);
        return true;
    case platform::kScanF10:
        result = kLeaveToQuit;
        return false;
    default:
        ui_beep();
        return true;
    }
}

}  // namespace

int dos_enter_directory(int line, int& dos_count) {
    const std::string name = dos_panel.entries[static_cast<std::size_t>(line)].real_name;
    // A folder that cannot be listed, or entered, is refused before the
    // listing on the screen is given up.
    if (dos_check_directory(name) != 0 || platform::change_directory(name) != 0) {
        error_code = kErrDosDirRead;
        ui_alert(-1, -1, " Error ", error_text());
        return 0;
    }
    dos_reload(dos_count);
    if (dos_count <= 0) {
        platform::change_directory("..");
        dos_reload(dos_count);
    }
    return 1;
}

int run_dos_panel(int& dos_count, int& rt_count) {
    PanelCursor cursor;
    cursor.panel = kPanelDos;
    key_wait.alt_bar_enabled = 0;
    panel_refresh(cursor, dos_count);

    for (;;) {
        const int key = ui_getkey();
        if (key == 0) {
            int result = kLeaveToQuit;
            if (!extended_key(cursor, dos_count, rt_count, read_key(), result)) {
                return result;
            }
            continue;
        }
        switch (key) {
        case kKeyTab:
            cursor_leave(cursor, dos_count);
            return kLeaveForOtherPanel;
        case kKeyEnter:
            if (!is_directory_line(cursor.cursor_index, dos_count)) {
                if (dos_open_volume(cursor.cursor_index, dos_count) != 0) {
                    open_volume(cursor, dos_count, rt_count);
                    return kLeaveForOtherPanel;
                }
                // A box or the partition menu may have come and gone.
                panel_set_viewport(cursor.panel);
                break;
            }
            if (dos_enter_directory(cursor.cursor_index, dos_count) != 0) {
                dos_clear_selection();
                panel_refresh(cursor, dos_count);
            } else {
                panel_set_viewport(cursor.panel);
            }
            break;
        case '+':
            ask_select_all(cursor, dos_count);
            break;
        case '-':
            ask_unselect_all(cursor, dos_count);
            break;
        default:
            ui_beep();
            break;
        }
    }
}
