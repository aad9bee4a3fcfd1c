// The panel windows: 39 columns by 22 rows, double frame, no shadow, the
// frame and the interior in light grey on the panel colour and the title
// in black on white.  The column bars of the heads and of the empty rows
// fall on the columns of the list lines' own bars (12, 21, 31 in the RT
// panel; 53, 63, 72 in the DOS panel); the "╤" joins take them to the top
// frame where the centred title leaves the frame free.
#include "quillon/shell/panel_frame.h"

#include <algorithm>

#include "quillon/rt11/rt_directory.h"
#include "uikit/cells.h"
#include "uikit/colour_scheme.h"
#include "uikit/text.h"
#include "uikit/viewport.h"

Window rt_panel_window;
Window dos_panel_window;

// "          │        │         │       "
const std::string_view kRtEmptyRow = "          \xb3        \xb3         \xb3       ";
// "            │         │        │     "
const std::string_view kDosEmptyRow = "            \xb3         \xb3        \xb3     ";

namespace {

constexpr uint8_t kJoinDown = 0xD1;  // ╤

// The heads: the words in yellow through the escape pairs.
// "Name   │Size    │   Date  │ Block "
constexpr std::string_view kRtHeads =
    "\x1b\x0eName\x1b*   \xb3\x1b\x0eSize    \x1b*\xb3   \x1b\x0e"
    "Date\x1b*  \xb3 \x1b\x0e"
    "Block\x1b* ";
// "Name    │  Size   │  Date  │Mode "
constexpr std::string_view kDosHeads =
    "\x1b\x0eName\x1b*    \xb3  \x1b\x0eSize\x1b*   \xb3  \x1b\x0e"
    "Date\x1b*  \xb3\x1b\x0eMode\x1b* ";

// "╟──────────┴────────┴─────────┴───────╢"
constexpr std::string_view kRtSeparator =
    "\xc7\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc1\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc1"
    "\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc1\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xb6";
// "╟────────────┴─────────┴────────┴─────╢"
constexpr std::string_view kDosSeparator =
    "\xc7\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc1\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4"
    "\xc4\xc1\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc1\xc4\xc4\xc4\xc4\xc4\xb6";

// The empty rows' bars alone, written from the first bar's column.
constexpr std::string_view kRtEmptyBars = "\xb3        \xb3         \xb3";
constexpr std::string_view kDosEmptyBars = "\xb3         \xb3        \xb3";

struct FrameLayout {
    Window* window;
    int left;
    std::string_view title;
    int joins[2];  // columns of "╤" relative to the window, 0 for none
    int heads_column;
    std::string_view heads;
    std::string_view separator;
    ListArea list;
    int bars_column;  // relative to the list area
    std::string_view bars;
};

int panel_attr() {
    return make_attr(colour_scheme.light_grey, colour_scheme.panel_bg);
}

void draw_frame(const FrameLayout& layout) {
    Window& window = *layout.window;
    window = Window{};
    window.x = layout.left;
    window.y = 3;
    window.width = 39;
    window.height = 22;
    window.shadow = 0;
    window.frame_style = 2;
    window.fill_attr = panel_attr();
    window.frame_attr = panel_attr();
    window.title_attr = 0x70;
    window_open(window, layout.title);

    for (const int join : layout.joins) {
        if (join > 0) {
            view_put_char(join, 1, kJoinDown, panel_attr());
        }
    }
    ui_text(layout.heads_column, 2, layout.heads, panel_attr());
    ui_text(1, 20, layout.separator, panel_attr());

    set_viewport(layout.list.left, layout.list.top, layout.list.right, layout.list.bottom);
    for (int row = 1; row <= kListRows; ++row) {
        ui_text(layout.bars_column, row, layout.bars, panel_attr());
    }
}

}  // namespace

void draw_rt_frame() {
    draw_frame({&rt_panel_window, 1, " RT-11 PANEL ", {12, 31}, 5, kRtHeads, kRtSeparator,
                kRtListArea, 11, kRtEmptyBars});
}

void draw_dos_frame() {
    draw_frame({&dos_panel_window, 40, " MS-DOS PANEL ", {33, 0}, 6, kDosHeads, kDosSeparator,
                kDosListArea, 13, kDosEmptyBars});
}

void draw_title() {
    put_text_raw(3, 1, "Quillon Ver. 3.1", make_attr(colour_scheme.light_cyan, colour_scheme.black));
}

void set_rt_list_viewport() {
    rt_activate_list_area();
}

void set_dos_list_viewport() {
    set_viewport(kDosListArea.left, kDosListArea.top, kDosListArea.right, kDosListArea.bottom);
}

void rt_draw_page(int count) {
    set_rt_list_viewport();
    const int shown = std::min({count, kListRows, static_cast<int>(rt_panel.line_text.size())});
    for (int line = 0; line < shown; ++line) {
        ui_text(1, line + 1, rt_panel.line_text[static_cast<std::size_t>(line)], panel_attr());
    }
}
