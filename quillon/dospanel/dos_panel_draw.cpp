// The DOS panel's plain page and path line.
#include "quillon/dospanel/dos_panel_draw.h"

#include <algorithm>
#include <cstdint>

#include "platform/drives.h"
#include "quillon/dospanel/dos_panel.h"
#include "quillon/dospanel/dos_selection.h"
#include "quillon/dospanel/shorten_path.h"
#include "quillon/rt11/rt_draw.h"
#include "uikit/screen.h"

namespace {

// Row, within the current window, on which dos_show_path(1) centres the path.
constexpr int kPathInfoRow = 7;

}  // namespace

void dos_draw_page(int count)
{
    set_viewport(kDosListLeft, kDosListTop, kDosListRight, kDosListBottom);
    const int attr = make_attr(colour_scheme.light_grey, colour_scheme.panel_bg);
    // Bounded three ways: count can reach past one page of 17, and the lines still in line_text
    // may be fewer than count. With count 40 and 40 lines formatted, rows 1 to 17 are drawn.
    const int lines = std::min({count, kDosPageLines, static_cast<int>(dos_panel.line_text.size())});
    for (int i = 0; i < lines; ++i)
        ui_text(1, i + 1, dos_panel.line_text[static_cast<std::size_t>(i)], attr);
}

void dos_draw_lines(int count)
{
    set_viewport(kDosListLeft, kDosListTop, kDosListRight, kDosListBottom);
    const int lines = std::min({count, kDosPageLines, static_cast<int>(dos_panel.line_text.size())});
    // An empty listing draws nothing and returns here, before the cursor step below reads
    // line_text[0].
    if (lines <= 0)
        return;
    for (int i = 0; i < lines; ++i)
        ui_text(1, i + 1, dos_panel.line_text[static_cast<std::size_t>(i)], rt_line_attr(dos_is_selected(i)));
    ui_text(1, 1, dos_panel.line_text[0], rt_cursor_attr(dos_is_selected(0)));
}

std::string dos_current_path()
{
    const int drive = platform::current_drive();
    // Drives 0 to 25 map to 'A' to 'Z'; any other number shows as '?'.
    std::string path(1, drive >= 0 && drive < 26 ? static_cast<char>('A' + drive) : '?');
    path += ":\\";
    path += platform::current_directory(drive);
    for (char& c : path) {
        const auto b = static_cast<uint8_t>(c);
        // Bytes below space and DEL become '_'; bytes 0x80 and up, code page 866 letters, pass
        // unchanged.
        if (b < 0x20 || b == 0x7F)
            c = '_';
    }
    return path;
}

void dos_blank_path_line()
{
    put_text_raw(kDosListLeft - 1, kDosPathRow - 1, std::string(kDosLineWidth, ' '),
                 make_attr(colour_scheme.black, colour_scheme.panel_bg));
}

void dos_show_path(int in_info)
{
    const std::string shown = shorten_path(dos_current_path(), kDosPathWidth);
    if (in_info == 1) {
        ui_text(-1, kPathInfoRow, shown, make_attr(colour_scheme.yellow, colour_scheme.dialog_bg));
        return;
    }
    // The blanks go first, so a shorter path leaves no tail of the longer one shown before it.
    dos_blank_path_line();
    put_text_raw(kDosListLeft - 1, kDosPathRow - 1, shown,
                 make_attr(colour_scheme.yellow, colour_scheme.panel_bg));
}
