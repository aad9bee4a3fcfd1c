#include "quillon/rt11/rt_draw.h"

#include <algorithm>
#include <cstddef>

#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_selection.h"
#include "uikit/screen.h"

namespace {

// On a monochrome screen yellow on cyan does not stand out from the plain
// cursor line; bright underlined text does.
constexpr int kMonoSelectedCursorAttr = 0x09;

}  // namespace

void rt_activate_list_area()
{
    set_viewport(kRtListLeft, kRtListTop, kRtListRight, kRtListBottom);
}

int rt_line_attr(int selected)
{
    return make_attr(selected ? colour_scheme.yellow : colour_scheme.light_grey, colour_scheme.panel_bg);
}

int rt_cursor_attr(int selected)
{
    if (!selected)
        return make_attr(colour_scheme.black, colour_scheme.cyan);
    // The monochrome scheme uses the fixed attribute; colour schemes use yellow on cyan.
    return colour_scheme.mono ? kMonoSelectedCursorAttr : make_attr(colour_scheme.yellow, colour_scheme.cyan);
}

void rt_draw_lines(int count)
{
    rt_activate_list_area();
    // The page is capped at 17 rows and at the texts present: count 40 draws 17 lines, and count 0
    // returns before anything is drawn, leaving the rows as they were.
    const int lines = std::min({count, kRtPageLines, static_cast<int>(rt_panel.line_text.size())});
    if (lines <= 0)
        return;
    for (int i = 0; i < lines; ++i)
        ui_text(1, i + 1, rt_panel.line_text[static_cast<std::size_t>(i)], rt_line_attr(rt_is_selected(i)));
    ui_text(1, 1, rt_panel.line_text[0], rt_cursor_attr(rt_is_selected(0)));
}
