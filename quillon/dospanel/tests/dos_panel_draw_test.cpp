// The DOS panel's plain page and its path line on the headless screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/cp866.h"
#include "platform/headless.h"
#include "quillon/dospanel/dos_listing.h"
#include "quillon/dospanel/dos_panel.h"
#include "quillon/dospanel/dos_panel_draw.h"
#include "uikit/screen.h"
#include "dospanel_fixture.h"

namespace {

// Attribute the panel's page lines are drawn with.
constexpr uint8_t kPageAttr = 0x17;      // light grey on blue
constexpr uint8_t kPathAttr = 0x1E;      // yellow on blue
constexpr uint8_t kBlankAttr = 0x10;     // black on blue
// Fill attribute unlike any the panel uses, so untouched cells stay recognisable.
constexpr uint8_t kPatternAttr = 0x4F;

// Fills the whole 80 by 25 screen with '#', counting from 1, so any cell a draw leaves alone still
// reads '#'.
void fill_screen()
{
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column)
            put_cell(column, row, '#', kPatternAttr);
}

// Screen coordinates count from 1, the headless buffer from 0.
uint8_t attr_at(int column, int row) { return platform::headless_attr(column - 1, row - 1); }

using DosPanelDrawTest = DosPanelTest;

TEST_F(DosPanelDrawTest, PageShowsSeventeenLinesInTheListArea)
{
    // Sizes 0 to 19 bytes and names file10 to file29, so row 5 shows file10 with size 0.
    for (int i = 0; i < 20; ++i)
        make_file("file" + std::to_string(10 + i) + ".txt", static_cast<std::size_t>(i), {1990, 3, 15});
    dos_panel.sort_mode = kRtSortName;
    const int count = dos_build_lines();
    ASSERT_EQ(count, 20);
    fill_screen();
    dos_draw_page(count);

    // Seventeen rows, 5 to 21, columns 41 to 77, 37 cells wide.
    for (int row = 5; row <= 21; ++row) {
        // The size is right-aligned in 9 columns: row 5 gives size 0, eight spaces then 0.
        const std::string expected = "file" + std::to_string(10 + row - 5) + "  .txt│" +
                                     std::string(9 - std::to_string(row - 5).size(), ' ') +
                                     std::to_string(row - 5) + "│03-15-90│-w--a";
        EXPECT_EQ(screen_picture(41, row, 77, row), expected) << row;
        for (int column = 41; column <= 77; ++column)
            EXPECT_EQ(attr_at(column, row), kPageAttr) << column << "," << row;
        // Columns 40 and 78 stay '#': the page never touches the frame.
        EXPECT_EQ(screen_picture(40, row, 40, row), "#");
        EXPECT_EQ(screen_picture(78, row, 78, row), "#");
    }
    // Rows 22 and 4 stay untouched although 20 lines exist: only 17 are drawn.
    EXPECT_EQ(screen_picture(41, 22, 77, 22), std::string(37, '#'));
    EXPECT_EQ(screen_picture(41, 4, 77, 4), std::string(37, '#'));
}

TEST_F(DosPanelDrawTest, ShortPageLeavesTheRestAlone)
{
    make_file("one.txt", 1);
    make_file("two.txt", 2);
    const int count = dos_build_lines();
    fill_screen();
    dos_draw_page(count);
    for (int row = 5; row <= 6; ++row)
        EXPECT_EQ(screen_picture(41, row, 77, row), platform::cp866_to_utf8(dos_panel.line_text[static_cast<std::size_t>(row - 5)]));
    EXPECT_EQ(screen_picture(41, 7, 77, 7), std::string(37, '#'));
    fill_screen();
    // An empty listing draws nothing.
    dos_draw_page(0);
    EXPECT_EQ(screen_picture(41, 5, 77, 5), std::string(37, '#'));
}

TEST_F(DosPanelDrawTest, PathLineAtTheRootAndDeepDown)
{
    fill_screen();
    dos_show_path(0);
    // Row 23: "D:\" with 34 spaces after it fills columns 41 to 77; columns 40 and 78 keep '#'.
    EXPECT_EQ(screen_picture(40, 23, 78, 23), "#D:\\" + std::string(34, ' ') + "#");
    for (int column = 41; column <= 43; ++column)
        EXPECT_EQ(attr_at(column, 23), kPathAttr);
    for (int column = 44; column <= 77; ++column)
        EXPECT_EQ(attr_at(column, 23), kBlankAttr);

    std::filesystem::create_directories(path("AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/LAST"));
    enter("AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/LAST");
    EXPECT_EQ(dos_current_path(), "D:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\LAST");
    dos_show_path(0);
    // The full path is 43 characters, more than 35, so it is cut to the drive, "..." and the last
    // name.
    EXPECT_EQ(screen_picture(41, 23, 77, 23), "D:\\...\\LAST" + std::string(26, ' '));

    // A path of exactly 35 characters still shows whole.
    std::filesystem::create_directories(path("AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDD"));
    enter("AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDD");
    dos_show_path(0);
    // 35 characters plus two spaces fill the 37 columns.
    EXPECT_EQ(screen_picture(41, 23, 77, 23), "D:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDD  ");
}

TEST_F(DosPanelDrawTest, ControlBytesOfDirectoryNamesNeverReachTheScreen)
{
    // ESC and another control byte inside a directory name.
    std::filesystem::create_directory(path("odd\x1b\x0e" "dir"));
    enter("odd\x1b\x0e" "dir");
    // Each control byte becomes '_' in the path.
    EXPECT_EQ(dos_current_path(), "D:\\odd__dir");
    fill_screen();
    Window info;
    info.x = 41;
    info.width = 37;
    info.height = 12;
    ASSERT_EQ(window_open(info, " DOS-INFO "), 0);
    // With 1 the path goes inside the open DOS-INFO window instead of the panel's path line.
    dos_show_path(1);
    const Rect r = window_rect(info);
    EXPECT_EQ(screen_picture(r.left + 1, r.top + 6, r.right - 1, r.top + 6),
              std::string(12, ' ') + "D:\\odd__dir" + std::string(12, ' '));
    // r.left + 13 is the path's first character, drawn yellow on the dialog background.
    EXPECT_EQ(attr_at(r.left + 13, r.top + 6), make_attr(colour_scheme.yellow, colour_scheme.dialog_bg));
    window_close(info);
}

TEST_F(DosPanelDrawTest, ReloadStoresTheCountAndShowsThePath)
{
    make_dir("sub");
    make_file("sub/a.txt", 1);
    enter("sub");
    fill_screen();
    int count = -1;
    dos_reload(count);
    // ".." and a.txt.
    EXPECT_EQ(count, 2);
    // The reload also draws the path line.
    EXPECT_EQ(screen_picture(41, 23, 77, 23), "D:\\sub" + std::string(31, ' '));
}

}  // namespace
