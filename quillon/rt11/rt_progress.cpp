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

// Text with an ESC byte in it would be taken for a colour escape.
std::string shown(std::string text)
{
    for (char& c : text)
        if (c == '\x1b')
            c = '?';
    return text;
}

// The row is blanked inside the frame (columns 2 to width - 1; the frame
// is column 1 and the last) first, so that nothing of the text before
// shows around the new one, centred anew.
void replace_row(int row, const std::string& text)
{
    const int inner = viewport_width() > 2 ? viewport_width() - 2 : 0;
    ui_text(2, row, std::string(static_cast<std::size_t>(inner), ' '), dialog_attr());
    ui_text(-1, row, shown(fitted(text, viewport_width())), dialog_attr());
}

}  // namespace

void rt_show_progress_target(const std::string& destination)
{
    const int attr = dialog_attr();
    ui_text(-1, 4, "to", attr);
    ui_text(-1, 5, shown(fitted(destination, viewport_width())), attr);
}

void rt_show_progress_count(uint32_t done, uint32_t total, const std::string& what)
{
    replace_row(4, std::to_string(done) + " of " + std::to_string(total) + " file(s) " + what);
}

void rt_show_progress_name(const std::string& name)
{
    replace_row(5, name);
}
