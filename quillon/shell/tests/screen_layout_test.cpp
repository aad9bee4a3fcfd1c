// The fixed screen: panel frames with their heads and joins, the title,
// the three key bars, the welcome window, and the plain first page.
#include <string>

#include "platform/cp866.h"
#include "platform/headless.h"
#include "quillon/dospanel/panel_sort.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/shell/key_bars.h"
#include "quillon/shell/panel_frame.h"
#include "quillon/shell/welcome.h"
#include "shell_fixture.h"
#include "uikit/screen.h"

namespace {

// Columns `left` .. `right` of a row (1-based), as UTF-8.
std::string cells(int row, int left, int right) {
    std::string bytes;
    for (int column = left; column <= right; ++column) {
        // headless_char counts column and row from 0, hence the -1s. The CP866 bytes are converted
        // together at the end.
        bytes += static_cast<char>(platform::headless_char(column - 1, row - 1));
    }
    return platform::cp866_to_utf8(bytes);
}

// ShellTest's SetUp has already drawn both panel frames.
class ScreenLayout : public ShellTest {};

struct RowCase {
    int row;
    int left;
    int right;
    const char* text;
};

// Each case is an exact span of one frame row. The RT panel spans columns 1–39 and the DOS panel
// 40–78. Row 3 holds the heads, row 4 the column names, rows 5–21 the interior, row 22 the joins
// closing the columns, and row 24 the bottom edge.
const RowCase kFrameRows[] = {
    {3, 1, 39, "╔══════════╤═ RT-11 PANEL ════╤═══════╗"},
    {3, 40, 78, "╔═══════════ MS-DOS PANEL ══════╤═════╗"},
    {4, 1, 39, "║   Name   │Size    │   Date  │ Block ║"},
    {4, 40, 78, "║    Name    │  Size   │  Date  │Mode ║"},
    {5, 1, 39, "║          │        │         │       ║"},
    {21, 40, 78, "║            │         │        │     ║"},
    {22, 1, 39, "╟──────────┴────────┴─────────┴───────╢"},
    {22, 40, 78, "╟────────────┴─────────┴────────┴─────╢"},
    {24, 1, 39, "╚═════════════════════════════════════╝"},
};

TEST_F(ScreenLayout, PanelFrames) {
    for (const RowCase& c : kFrameRows) {
        EXPECT_EQ(cells(c.row, c.left, c.right), c.text) << "row " << c.row;
    }
    // Frame and interior light grey on blue, the title black on white,
    // the heads' words yellow.
    EXPECT_EQ(platform::headless_attr(0, 2), 0x17);
    EXPECT_EQ(platform::headless_attr(16, 2), 0x70);
    EXPECT_EQ(platform::headless_attr(4, 3), 0x1E);
    EXPECT_EQ(platform::headless_attr(11, 3), 0x17);
}

TEST_F(ScreenLayout, Title) {
    draw_title();
    // Columns 4–19 hold exactly the 16 characters of the title.
    EXPECT_EQ(cells(2, 4, 19), "Quillon Ver. 3.1");
    EXPECT_EQ(platform::headless_attr(3, 1), 0x0B);
}

struct BarCase {
    void (*draw)();
    const char* text;
};

const BarCase kBars[] = {
    {draw_dos_key_bar,
     "F1Help F2Menu F3Drive F4Info  F5Copy  F6Move  F7MkDir F8Delete F9DOS   F10Exit"},
    {draw_key_bar,
     "F1Help F2Menu F3Drive F4Info  F5Copy  F6Move  F7Init  F8Delete F9DOS   F10Exit"},
    // The names of the keys without an Alt command still show, beside
    // blanks.
    {draw_alt_key_bar,
     "F1Help F2     F3Drive F4      F5      F6      F7Dump  F8Format F9DOS   F10Exit"},
};

TEST_F(ScreenLayout, KeyBars) {
    for (const BarCase& bar : kBars) {
        clear_key_row();
        bar.draw();
        // Each bar fills columns 1–78. F8Delete takes one column more than the other middle keys,
        // and F10Exit has no trailing blank.
        EXPECT_EQ(cells(25, 1, 78), bar.text);
        // The names yellow on black, the words blue on light grey, the same
        // columns in every bar ("F2" of the Alt bar too).
        EXPECT_EQ(platform::headless_attr(0, 24), 0x0E);
        EXPECT_EQ(platform::headless_attr(2, 24), 0x71);
        EXPECT_EQ(platform::headless_attr(7, 24), 0x0E);
        EXPECT_EQ(platform::headless_attr(71, 24), 0x0E);
        EXPECT_EQ(platform::headless_attr(73, 24), 0x0E);
        EXPECT_EQ(platform::headless_attr(74, 24), 0x71);
    }
    clear_key_row();
    // Clearing blanks the whole row, including column 79, and leaves attribute 0 behind.
    EXPECT_EQ(cells(25, 1, 79), std::string(79, ' '));
    EXPECT_EQ(platform::headless_attr(40, 24), 0x00);
}

TEST_F(ScreenLayout, KeyBarsInMonochrome) {
    colour_scheme_set_mono();
    draw_key_bar();
    EXPECT_EQ(platform::headless_attr(2, 24), 0x70);
    // The scheme is global, so the test sets colour back for the tests that follow.
    colour_scheme = kColourScheme;
}

TEST_F(ScreenLayout, WelcomeWindowAndItsKeys) {
    struct KeyCase {
        std::string keys;
        int result;
    };
    // Esc gives -1 and Space gives 1. Any other key, whether Enter, q or the 0x3B scan key, gives
    // 0.
    const KeyCase cases[] = {{"\x1b", -1}, {" ", 1}, {"\r", 0}, {"q", 0}, {scan_key(0x3B), 0}};
    for (const KeyCase& c : cases) {
        const std::string before = platform::headless_screen_text();
        std::string shown;
        // The first idle wait, once the window is up, captures it and pushes the key. After that
        // show_welcome must have consumed the key and restored the screen beneath it.
        platform::headless_set_idle_hook([&] {
            if (shown.empty()) {
                shown = platform::headless_screen_text();
                platform::headless_push_keys(c.keys);
            }
        });
        EXPECT_EQ(show_welcome(), c.result);
        platform::headless_set_idle_hook(nullptr);
        EXPECT_EQ(platform::headless_screen_text(), before);
        EXPECT_NE(shown.find("║                          WELCOME!                          ║"),
                  std::string::npos)
            << shown;
        EXPECT_NE(shown.find("╚══════ ESC-Exit, SPACE-Floppy menu, other keys - begin ═════╝"),
                  std::string::npos)
            << shown;
        // Nothing pushed may be left over, so the window read exactly what was queued.
        EXPECT_EQ(platform::headless_keys_pending(), 0u);
    }
}

TEST_F(ScreenLayout, PlainFirstPage) {
    use_image("demo.dsk", kDemoVolumeBlocks, demo_volume_items());
    // Draws the first page without a cursor, so read_list finds no cyan row.
    rt_draw_page(rt_count);
    const ListView view = read_list(kPanelRt);
    EXPECT_EQ(view.cursor_row, -1);
    EXPECT_EQ(view.rows[0], rt_panel.line_text[0]);
    EXPECT_EQ(view.rows[10], rt_panel.line_text[10]);
    // The demo volume's listing fills rows 0–10, so row 11 is the panel's empty row.
    EXPECT_EQ(view.rows[11], std::string(kRtEmptyRow));
    EXPECT_EQ(view.row_attrs[0], 0x17);
}

}  // namespace
