// The RT panel's keys.  The commands do their work and report their own
// errors; the loop then reloads what they may have changed.  The RT-11
// directory is never trusted across a command: every reload reads all its
// segments again.
#include "quillon/shell/rt_panel_keys.h"

#include "platform/keyboard.h"
#include "quillon/disk/work_disk.h"
#include "quillon/dospanel/dos_listing.h"
#include "quillon/dospanel/panel_menu.h"
#include "quillon/dospanel/panel_sort.h"
#include "quillon/rt11/logical_disk.h"
#include "quillon/rt11/rt_file_commands.h"
#include "quillon/rt11/rt_info.h"
#include "quillon/rt11/rt_initialize.h"
#include "quillon/rt11/rt_selection.h"
#include "quillon/rt11/rt_volume_menu.h"
#include "quillon/shell/cursor_moves.h"
#include "quillon/shell/key_bars.h"
#include "quillon/shell/panel_frame.h"
#include "quillon/shell/panel_keys.h"
#include "quillon/shell/rt_panel_load.h"
#include "quillon/shell/run_programs.h"
#include "uikit/beep.h"
#include "uikit/key_wait.h"

namespace {

constexpr uint8_t kScanAltF3 = 0x6A;
constexpr uint8_t kScanAltF7 = 0x6E;
constexpr uint8_t kScanAltF8 = 0x6F;
constexpr uint8_t kScanAltF9 = 0x70;
// F12: the Volume menu, on a key the panel had no use for.
constexpr uint8_t kScanF12 = 0x86;

bool work_disk_is_floppy() {
    return work_disk.kind == kDiskDriveA || work_disk.kind == kDiskDriveB;
}

// The loop's own panel_refresh: the Alt bar follows the Alt key from here
// on, while this loop waits for keys and inside the dialogs its commands
// open.
void refresh(PanelCursor& cursor, int rt_count) {
    panel_refresh(cursor, rt_count);
    key_wait.alt_bar_enabled = 1;
}

// The panel is left (Tab or F10): no cursor line stays behind and the
// key bar no longer follows Alt.
void leave(const PanelCursor& cursor, int rt_count) {
    key_wait.alt_bar_enabled = 0;
    cursor_leave(cursor, rt_count);
}

// F3 and Alt-F3: the work disk menu, then the new disk's directory.
void choose_drive(PanelCursor& cursor, int& rt_count) {
    load_rt_panel(rt_count, 1);
    draw_key_bar();
    rt_clear_selection();
    refresh(cursor, rt_count);
}

// A command that may have changed either side reloads both panels; one
// that did nothing leaves them as they are.
void after_command(PanelCursor& cursor, int& rt_count, int& dos_count, int changed) {
    if (changed != 0) {
        reload_both_panels(cursor, rt_count, dos_count);
    } else {
        set_rt_list_viewport();
    }
}

// An extended key; false when the loop ends.
bool extended_key(PanelCursor& cursor, int& rt_count, int& dos_count, uint8_t scan) {
    if (cursor_key(cursor, rt_count, scan)) {
        return true;
    }
    switch (scan) {
    case platform::kScanF1:
    case platform::kScanAltF1:
        run_help();
        set_rt_list_viewport();
        return true;
    case kScanF2:
        if (panel_menu(kPanelRt) != 0) {
            reload_both_panels(cursor, rt_count, dos_count);
        } else {
            set_rt_list_viewport();
        }
        return true;
    case kScanF3:
    case kScanAltF3:
        choose_drive(cursor, rt_count);
        return true;
    case kScanF4:
        if (rt_count >= 1) {
            rt_show_info(rt_count);
        }
        return true;
    case kScanF5:
    case kScanF6:
        if (rt_count >= 1) {
            after_command(cursor, rt_count, dos_count,
                          rt_copy_files_to_dos(cursor.cursor_index, rt_count, scan == kScanF6 ? 1 : 0));
        }
        return true;
    case kScanF8:
        if (rt_count >= 1) {
            after_command(cursor, rt_count, dos_count, rt_delete_files(cursor.cursor_index, rt_count));
        }
        return true;
    case kScanF7:
        // Also with no lines: a volume whose directory cannot be read is
        // the one most in need of a new one.
        after_command(cursor, rt_count, dos_count, rt_initialize_volume());
        return true;
    case kScanF12:
        // Also with no lines: Check is for a directory that cannot be read.
        after_command(cursor, rt_count, dos_count, rt_volume_menu(cursor.cursor_index, rt_count));
        return true;
    case kScanF9:
    case kScanAltF9:
        run_shell();
        set_rt_list_viewport();
        return true;
    case platform::kScanF10:
    case platform::kScanAltF10:
        leave(cursor, rt_count);
        return false;
    case kScanAltF7:
        if (work_disk_is_floppy()) {
            run_dump();
        }
        return true;
    case kScanAltF8:
        if (work_disk_is_floppy()) {
            run_format();
            load_rt_panel(rt_count, 0);
            rt_clear_selection();
            refresh(cursor, rt_count);
        }
        return true;
    default:
        ui_beep();
        return true;
    }
}

}  // namespace

void reload_both_panels(PanelCursor& cursor, int& rt_count, int& dos_count) {
    dos_reload(dos_count);
    draw_plain_page(kPanelDos, dos_count);
    load_rt_panel(rt_count, 0);
    rt_clear_selection();
    refresh(cursor, rt_count);
}

int run_rt_panel(int& rt_count, int& dos_count) {
    PanelCursor cursor;
    cursor.panel = kPanelRt;
    refresh(cursor, rt_count);

    for (;;) {
        const int key = ui_getkey();
        if (key == 0) {
            if (!extended_key(cursor, rt_count, dos_count, read_key())) {
                return kLeaveToQuit;
            }
            continue;
        }
        switch (key) {
        case kKeyTab:
            leave(cursor, rt_count);
            return kLeaveForOtherPanel;
        case kKeyEnter:
            if (rt_count >= 1 && rt_mount_logical_disk(cursor.cursor_index) != 0) {
                reload_both_panels(cursor, rt_count, dos_count);
            }
            break;
        case kKeyEsc:
            if (rt_dismount_logical_disk() != 0) {
                reload_both_panels(cursor, rt_count, dos_count);
            }
            break;
        case '+':
            ask_select_all(cursor, rt_count);
            break;
        case '-':
            ask_unselect_all(cursor, rt_count);
            break;
        default:
            ui_beep();
            break;
        }
    }
}
