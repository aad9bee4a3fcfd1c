// Each step finishes before the next begins: the options are read before
// the welcome window (whose Space opens them), the handlers are in place
// before the first directory is read, and the DOS panel is listed before
// the Drive menu asks for the work disk.
#include "quillon/shell/start_up.h"

#include "platform/console.h"
#include "quillon/disk/drive_options_menu.h"
#include "quillon/disk/error_text.h"
#include "quillon/disk/media_state.h"
#include "quillon/disk/options_file.h"
#include "quillon/disk/work_disk.h"
#include "quillon/dospanel/dos_listing.h"
#include "quillon/dospanel/dos_panel_draw.h"
#include "quillon/shell/key_bars.h"
#include "quillon/shell/panel_frame.h"
#include "quillon/shell/rt_panel_load.h"
#include "quillon/shell/stop_program.h"
#include "quillon/shell/welcome.h"
#include "uikit/clock.h"
#include "uikit/key_wait.h"
#include "uikit/screen_session.h"

namespace {

constexpr int kWelcomeEsc = -1;
constexpr int kWelcomeSpace = 1;

}  // namespace

int start_up(const CommandLine& line, int& dos_count, int& rt_count) {
    dos_count = -1;
    rt_count = -1;
    parse_command_line(line);
    options_set_location(program_paths.options_path);

    screen_open();
    // The drive A: media state as found, the options file, and the machine
    // model: an AT-class machine is treated as one whatever the file says.
    options_start_up();
    // From here on, an AT's drive is held at its media state while the
    // program waits for keys, the options window's waits included.
    install_media_state_hold();

    const int welcome = show_welcome();
    if (welcome == kWelcomeEsc) {
        screen_close();
        return kStartWelcomeEsc;
    }
    if (welcome == kWelcomeSpace) {
        options_window();
    }

    draw_rt_frame();
    draw_dos_frame();
    draw_title();
    clock_invalidate();
    clock_update();

    install_critical_error_handler();
    platform::set_break_handler(on_ctrl_break);
    key_wait_set_key_bar_hooks(draw_key_bar, draw_alt_key_bar);

    // The work disk starts as drive A:, whatever the options say.
    work_disk.kind = kDiskDriveA;

    dos_reload(dos_count);
    if (dos_count > 0) {
        dos_draw_page(dos_count);
    }
    load_rt_panel(rt_count, 1);
    if (rt_count > 0) {
        rt_draw_page(rt_count);
    }
    return kStartPanels;
}
