// Start-up, loading, the viewer and the way out.
#include "qlview/qlview_program.h"

#include <cstdint>
#include <cstdlib>

#include "platform/console.h"
#include "qlview/help_args.h"
#include "qlview/help_load.h"
#include "qlview/help_viewer.h"
#include "qlview/help_window.h"
#include "uikit/beep.h"
#include "uikit/colour_scheme.h"
#include "uikit/message_box.h"
#include "uikit/video_state.h"

namespace {

// The state the Ctrl-Break handler needs: it runs from a key wait inside
// the viewer loop and does not return there.
struct QlviewState {
    int cursor_column = 1;  // as found at start, 1-based
    int cursor_row = 1;
    uint16_t cursor_shape = 0x0607;
    Window help_window;
    HelpText text;
};

QlviewState state;

void restore_cursor() {
    cursor_shape_set(state.cursor_shape);
    cursor_set(state.cursor_column, state.cursor_row);
}

// An error message in a box that waits for a key, then the cursor as it
// was; the program ends with status 1.
int fail(HelpLoadResult result) {
    const HelpMessage message = help_load_message(result);
    ui_alert(-1, -1, message.title, message.text);
    restore_cursor();
    return 1;
}

}  // namespace

int qlview_program(const std::vector<std::string>& words,
                   const std::string& program_directory) {
    const HelpArgs args = help_parse_args(words, program_directory);
    if (args.mono) {
        colour_scheme_set_mono();
    }

    cursor_get(state.cursor_column, state.cursor_row);
    video_init();
    state.cursor_shape = cursor_shape_get();
    cursor_shape_set(kCursorHidden);

    const HelpLoadResult loaded = help_load(args.path, state.text);
    if (loaded != HelpLoadResult::ok) {
        return fail(loaded);
    }

    state.help_window = Window{};
    if (help_window_open(state.help_window) != 0) {
        // Whatever part of the screen was saved goes back before the box.
        window_close(state.help_window);
        return fail(HelpLoadResult::out_of_memory);
    }
    platform::set_break_handler(qlview_on_break);

    HelpView view;
    view.text = &state.text;
    help_view_run(view);

    platform::set_break_handler(nullptr);
    window_close(state.help_window);
    restore_cursor();
    state.text = HelpText{};
    return 0;
}

void qlview_break_cleanup() {
    ui_beep();
    window_close(state.help_window);
    restore_cursor();
}

void qlview_on_break() {
    qlview_break_cleanup();
    platform::console_close();
    std::exit(0);
}
