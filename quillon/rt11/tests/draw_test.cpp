// The RT panel's first page: 17 lines in the list area, selected lines in
// yellow, the cursor on line 0.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/cp866.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_draw.h"
#include "quillon/rt11/rt_selection.h"
#include "quillon/rt11/tests/rt_panel_fixture.h"
#include "uikit/screen.h"

namespace {

// The attribute of the background fill, so cells the drawing left alone read as '#' in the legend.
constexpr uint8_t kPatternAttr = 0x4F;

// Covers all 80 by 25 cells with '#' so that every cell the drawing changes shows.
void fill_screen()
{
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column)
            put_cell(column, row, '#', kPatternAttr);
}

// n files and a free area behind them.
TestVolume files(int n)
{
    // File i gets i + 1 blocks and a name counting from F10, so n files and the area give n + 1
    // lines.
    TestSegment first;
    for (int i = 0; i < n; ++i)
        first.entries.push_back(file("F" + std::to_string(10 + i) + ".TXT", static_cast<uint16_t>(i + 1)));
    first.entries.push_back(free_area(5));
    TestVolume volume;
    volume.segments = {first};
    return volume;
}

// One legend character per list row: the attribute of its 37 cells, or
// '!' when they differ along the row.
std::string row_attrs(const std::map<uint8_t, char>& legend)
{
    std::string out;
    for (int row = kRtListTop; row <= kRtListBottom; ++row) {
        const uint8_t first = attr_at(kRtListLeft, row);
        // An attribute missing from the legend shows as '?'.
        char mark = legend.count(first) ? legend.at(first) : '?';
        for (int column = kRtListLeft; column <= kRtListRight; ++column)
            if (attr_at(column, row) != first)
                mark = '!';
        out += mark;
    }
    return out;
}

using DrawTest = RtPanelTest;

TEST_F(DrawTest, PageShowsSeventeenLinesInTheListArea)
{
    const int count = load(files(20));
    // 20 files and the area make 21 lines, more than the 17 list rows.
    ASSERT_EQ(count, 21);
    fill_screen();
    rt_draw_lines(count);
    for (int row = kRtListTop; row <= kRtListBottom; ++row) {
        const std::string text = rt_panel.line_text[static_cast<std::size_t>(row - kRtListTop)];
        // Each list row shows its line's text, converted from CP866, in columns 2 to 38; columns 1
        // and 39 keep the fill.
        EXPECT_EQ(screen_text(2, row, 38, row), platform::cp866_to_utf8(text)) << row;
        EXPECT_EQ(screen_text(1, row, 1, row), "#");
        EXPECT_EQ(screen_text(39, row, 39, row), "#");
    }
    EXPECT_EQ(screen_text(2, 5, 38, 5).substr(0, 10), "F10   .TXT");
    EXPECT_EQ(screen_text(2, 21, 38, 21).substr(0, 10), "F26   .TXT");
    EXPECT_EQ(screen_text(2, 4, 38, 4), std::string(37, '#'));
    EXPECT_EQ(screen_text(2, 22, 38, 22), std::string(37, '#'));
}

TEST_F(DrawTest, ShortListLeavesTheRowsBelowAlone)
{
    const int count = load(files(2));
    ASSERT_EQ(count, 3);
    fill_screen();
    rt_draw_lines(count);
    // Three lines fill rows 5 to 7, and row 8 keeps the fill.
    EXPECT_EQ(screen_text(2, 7, 38, 7).substr(0, 10), "< UNUSED >");
    EXPECT_EQ(screen_text(2, 8, 38, 8), std::string(37, '#'));

    fill_screen();
    // A count of 0 or -1 draws nothing.
    rt_draw_lines(0);
    EXPECT_EQ(screen_text(2, 5, 38, 5), std::string(37, '#'));
    rt_draw_lines(-1);
    EXPECT_EQ(screen_text(2, 5, 38, 5), std::string(37, '#'));
}

TEST_F(DrawTest, SelectionAndCursorColours)
{
    // c: cursor line, C: selected cursor line, n: plain line, s: selected
    // line, #: untouched.
    struct Case {
        bool mono;
        std::vector<int> selected;
        std::string rows;
    };
    const Case cases[] = {
        {false, {}, "cnnnnn###########"},
        {false, {2, 4}, "cnsnsn###########"},
        {false, {0}, "Cnnnnn###########"},
        {true, {}, "cnnnnn###########"},
        {true, {0, 5}, "Cnnnns###########"},
    };
    for (const Case& c : cases) {
        if (c.mono)
            colour_scheme_set_mono();
        else
            colour_scheme = kColourScheme;
        const int count = load(files(5));
        ASSERT_EQ(count, 6);
        // Clears the selection the previous case left, since the panel state carries over between
        // cases.
        rt_clear_selection();
        for (const int line : c.selected)
            rt_select(line);
        fill_screen();
        rt_draw_lines(count);
        // Each scheme maps its own four attributes to legend letters, and the fill keeps '#'.
        const std::map<uint8_t, char> legend =
            c.mono ? std::map<uint8_t, char>{{0x70, 'c'}, {0x09, 'C'}, {0x07, 'n'}, {0x0F, 's'}, {kPatternAttr, '#'}}
                   : std::map<uint8_t, char>{{0x30, 'c'}, {0x3E, 'C'}, {0x17, 'n'}, {0x1E, 's'}, {kPatternAttr, '#'}};
        EXPECT_EQ(row_attrs(legend), c.rows) << (c.mono ? "mono " : "colour ") << c.rows;
        // Closes the image before the next case loads a fresh one.
        disk_close_image();
    }
}

TEST_F(DrawTest, DrawingLeavesTheListAreaAsViewport)
{
    const int count = load(files(3));
    // An unrelated viewport is set beforehand.
    set_viewport(10, 10, 20, 12);
    rt_draw_lines(count);
    // The viewport fields are zero-based, one less than the one-based columns and rows of the list
    // area.
    EXPECT_EQ(video.view_left, kRtListLeft - 1);
    EXPECT_EQ(video.view_top, kRtListTop - 1);
    EXPECT_EQ(video.view_right, kRtListRight - 1);
    EXPECT_EQ(video.view_bottom, kRtListBottom - 1);
}

}  // namespace
