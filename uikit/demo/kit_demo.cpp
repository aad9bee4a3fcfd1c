// kit-demo: a small program of the UI kit on the real terminal.  It takes
// the screen, draws a framed panel with coloured and Cyrillic text and the
// clock, asks a question in a message box, gives the screen back and then
// prints the answer on standard output.  "-bw" (or a terminal without
// colours) selects the monochrome scheme.  Ctrl-C gives the terminal back
// and ends it with status 1.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/console.h"
#include "uikit/dialogs.h"
#include "uikit/screen.h"

namespace {

Window panel;

void leave_on_break() {
    window_close(panel);
    screen_close();
    platform::console_close();
    std::exit(1);
}

void draw_panel() {
    const ColourScheme& s = colour_scheme;
    panel.x = 3;
    panel.y = 3;
    panel.width = 44;
    panel.height = 9;
    panel.shadow = 1;
    panel.frame_style = 2;
    panel.fill_attr = make_attr(s.light_grey, s.panel_bg);
    panel.frame_attr = make_attr(s.white, s.panel_bg);
    panel.title_attr = make_attr(s.yellow, s.panel_bg);
    window_open(panel, " Kit demo ");
    ui_text(3, 3, "Plain, \x1b\x0e" "yellow\x1b* and \x1b\x0f" "white\x1b* text", panel.fill_attr);
    // "Привет, мир" in code page 866
    ui_text(3, 5, "\x8F\xE0\xA8\xA2\xA5\xE2, \xAC\xA8\xE0", panel.fill_attr);
    ui_text(-1, 7, "centred", panel.fill_attr);
    put_text_raw(3, 1, "UI kit demo", make_attr(s.light_cyan, s.black));
    clock_update();
}

}  // namespace

int main(int argc, char** argv) {
    if (platform::console_open_terminal() != 0) {
        std::fputs("kit-demo: no usable terminal\n", stderr);
        return 1;
    }
    if ((argc > 1 && std::strcmp(argv[1], "-bw") == 0) || video_mode_get() == 7) {
        colour_scheme_set_mono();
    }
    platform::set_break_handler(leave_on_break);
    screen_open();
    draw_panel();
    const int answer = ui_ask(13, -1, " Question ", "  Leave the kit demo now?  ");
    window_close(panel);
    screen_close();
    platform::console_close();
    std::printf("kit-demo: answer %d\n", answer);
    return 0;
}
