// The welcome window: centred, double frame, black interior, frame in
// white on the panel colour, as wide as its longest line and six columns
// more.  Its lines keep their own fixed attributes whatever the colour
// scheme; the hint on the bottom frame is black on white.
#include "quillon/shell/welcome.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/keyboard.h"
#include "uikit/colour_scheme.h"
#include "uikit/text.h"
#include "uikit/window.h"

namespace {

struct WelcomeLine {
    int row;
    std::string_view text;
    int attr;
};

constexpr WelcomeLine kLines[] = {
    {3, "WELCOME!", 0x0E},
    {4, "", 0x07},
    {5, "new version \x1b\x0fQuillon V3.10\x1b*", 0x07},
    {6, "permitting access to RT-11 filesystem", 0x07},
    {7, "(read/write/format/dump RT-11 floppy disks,", 0x07},
    {8, "virtual RT-11 disks creation, russian charactersrecoding", 0x07},
    {9, "(from KOI8, KOI7-2, KOI7-siso to ALT)", 0x07},
};

constexpr std::string_view kHint = " ESC-Exit, SPACE-Floppy menu, other keys - begin ";

constexpr uint8_t kEscKey = 0x1B;

// The width counts every byte of a line, escape pairs included, as the
// window has always been sized.
int longest_line() {
    std::size_t longest = 0;
    for (const WelcomeLine& line : kLines) {
        longest = std::max(longest, line.text.size());
    }
    return static_cast<int>(longest);
}

}  // namespace

int show_welcome() {
    Window window;
    window.x = -1;
    window.y = -1;
    window.width = longest_line() + 6;
    window.height = 16;
    window.shadow = 0;
    window.frame_style = 2;
    window.fill_attr = 0;
    window.frame_attr = make_attr(colour_scheme.white, colour_scheme.panel_bg);
    window_open(window, "");

    for (const WelcomeLine& line : kLines) {
        if (!line.text.empty()) {
            ui_text(-1, line.row, line.text, line.attr);
        }
    }
    ui_text(-1, 16, kHint, make_attr(colour_scheme.black, colour_scheme.white));

    const uint8_t key = platform::key_read();
    window_close(window);
    if (key == kEscKey) {
        return -1;
    }
    if (key == ' ') {
        return 1;
    }
    if (key == 0) {
        platform::key_read();  // the scan code of the extended key
    }
    return 0;
}
