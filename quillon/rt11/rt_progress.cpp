#include "quillon/rt11/rt_progress.h"

#include "uikit/colour_scheme.h"
#include "uikit/text.h"
#include "uikit/viewport.h"

namespace {

// The frame and one blank on each side stay clear.
std::string fitted(const std::string& text, int width)
{
    const std::size_t room = width > 8 ? static_cast<std::size_t>(width - 4) : 4;
    if (text.size() <= room)
        return text;
    return "..." + text.substr(text.size() - (room - 3));
}

int dialog_attr()
{
    return make_attr(colour_scheme.dialog_fg, colour_scheme.dialog_bg);
}

}  // namespace

void rt_show_progress_target(const std::string& destination)
{
    const int attr = dialog_attr();
    ui_text(-1, 4, "to", attr);
    // Text with an ESC byte in it would be taken for a colour escape.
    std::string shown = fitted(destination, viewport_width());
    for (char& c : shown)
        if (c == '\x1b')
            c = '?';
    ui_text(-1, 5, shown, attr);
}

void rt_show_progress_count(uint32_t done, uint32_t total, const std::string& what)
{
    // The row is blanked inside the frame first, so that nothing of the
    // text before shows around the new one, centred anew.
    const int inner = viewport_width() > 2 ? viewport_width() - 2 : 0;
    ui_text(1, 4, std::string(static_cast<std::size_t>(inner), ' '), dialog_attr());
    const std::string text = std::to_string(done) + " of " + std::to_string(total) + " file(s) " + what;
    ui_text(-1, 4, fitted(text, viewport_width()), dialog_attr());
}
