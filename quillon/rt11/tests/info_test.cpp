// The RT-INFO window: what the work disk is, its size, the selection and
// the innermost mounted logical disk.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/logical_disk.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_draw.h"
#include "quillon/rt11/rt_info.h"
#include "quillon/rt11/rt_lines.h"
#include "quillon/rt11/rt_selection.h"
#include "quillon/rt11/tests/rt_panel_fixture.h"
#include "uikit/screen.h"

namespace {

// The window spans columns 2 to 38, which is 37 cells, and rows 7 to 18, which is 12 rows;
// ColoursOfTheWindow reads its cells at these coordinates.
constexpr int kLeft = 2;
constexpr int kTop = 7;  // 12 rows centred on 25
constexpr int kRight = 38;
constexpr int kBottom = 18;

// Each frame line is 37 cells: a corner, 35 fill characters and a corner. The title is " RT-INFO "
// with 13 bars on each side (13 + 9 + 13 = 35).
const std::string kTopFrame = "╔═════════════ RT-INFO ═════════════╗";
const std::string kSeparator = "╟───────────────────────────────────╢";
const std::string kBottomFrame = "╚═══════════════════════════════════╝";

// One interior row: `lead` blanks, the text, `trail` blanks, inside the
// double frame (lead + text + trail = 35).
std::string row(int lead, const std::string& text, int trail)
{
    return "║" + std::string(static_cast<std::size_t>(lead), ' ') + text +
           std::string(static_cast<std::size_t>(trail), ' ') + "║";
}

std::string blank_row() { return row(35, "", 0); }

// Rows are joined with newlines and no trailing newline, so the result can be compared whole with
// the captured window text.
std::string join(std::initializer_list<std::string> rows)
{
    std::string out;
    for (const std::string& r : rows)
        out += (out.empty() ? "" : "\n") + r;
    return out;
}

// Every cell of the 80x25 screen gets a letter that shifts along rows and columns, with attribute
// 0x4F, so any cell the window fails to restore, or shades as shadow, shows up as a difference.
void fill_screen()
{
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c)
            put_cell(c, r, static_cast<uint8_t>('a' + (c + r) % 26), 0x4F);
}

// Three files of 3, 4 and 6 blocks, one of 9, and the rest free, on an
// image of 800 blocks.
TestVolume four_files()
{
    TestVolume volume;
    volume.segments = {segment({file("A.TXT", 3), file("B.TXT", 4), file("C.TXT", 6), file("D.TXT", 9),
                                free_area(100)})};
    volume.image_blocks = 800;
    return volume;
}

// The whole window with no logical disk mounted: the three rows about the
// work disk, then the selection's row.
std::string window_without_logical_disk(const std::string& disk_row, const std::string& detail_row,
                                        const std::string& total_row, const std::string& selection_row,
                                        const std::string& read_only_row = blank_row())
{
    // Twelve rows in this order: frame, three work-disk rows, separator, selection, read-only
    // note, separator, logical-disk row, separator, button, frame. This matches kTop to kBottom.
    return join({
        kTopFrame,
        disk_row,
        detail_row,
        total_row,
        kSeparator,
        selection_row,
        read_only_row,
        kSeparator,
        row(6, "No logical disk mounted", 6),
        kSeparator,
        row(14, "[  OK  ]", 13),
        kBottomFrame,
    });
}

// Shows the window over the first `count` panel lines, feeding it `keys` (ENTER by default), and
// returns what `info_window` captures.
std::string show_info(int count, const std::string& keys = "\r") { return info_window(count, keys); }

using InfoTest = RtPanelTest;

TEST_F(InfoTest, ImageFileWithThreeFilesSelected)
{
    const int count = load(four_files());
    ASSERT_EQ(count, 5);
    work_disk.image_name = "D:\\WORK\\RT11.DSK";
    rt_select(0);
    rt_select(1);
    rt_select(2);
    // A, B and C total 13 blocks, which is 6656 bytes, and the window shows this as 6 KB. A short
    // centred text gets its odd spare blank on the left: "D:\WORK\RT11.DSK" is 16 characters, so
    // 19 blanks split as 10 and 9.
    const std::string expected =
        window_without_logical_disk(row(5, "RT-11 virtual disk name: ", 5), row(10, "D:\\WORK\\RT11.DSK", 9),
                                    row(7, "Total size 800 Blocks", 7), row(5, "Selected 3 file(s) [6 KB]", 5));
    EXPECT_EQ(show_info(count), expected);
}

TEST_F(InfoTest, ReadOnlyImageSaysSo)
{
    write_volume_file(four_files(), image());
    // With only owner read permission the image is opened without write access, and the window
    // fills its otherwise blank read-only row.
    std::filesystem::permissions(image(), std::filesystem::perms::owner_read);
    ASSERT_EQ(use_image_file(image()), 0);
    const int count = rt_build_lines();
    ASSERT_EQ(count, 5);
    work_disk.image_name = "D:\\WORK\\RT11.DSK";
    const std::string expected = window_without_logical_disk(
        row(5, "RT-11 virtual disk name: ", 5), row(10, "D:\\WORK\\RT11.DSK", 9), row(7, "Total size 800 Blocks", 7),
        row(9, "No files selected", 9), row(6, "The volume is read-only", 6));
    EXPECT_EQ(show_info(count), expected);
}

TEST_F(InfoTest, ColoursOfTheWindow)
{
    const int count = load(four_files());
    work_disk.image_name = "D:\\WORK\\RT11.DSK";
    rt_select(3);
    std::string attrs;
    // The hook runs while the window waits for a key, so the cells are read with the window still
    // drawn.
    platform::headless_set_idle_hook([&attrs] {
        // Later idle calls must not append a second set of readings.
        if (!attrs.empty())
            return;
        // Title, the name, the count and KB figures, the button, a plain
        // text cell, the frame, and the shadow's attribute right of it.
        for (const auto& [column, r] : {std::pair{16, kTop}, {13, 9}, {17, 12}, {28, 12}, {17, 17}, {3, 12},
                                        {2, 10}, {39, 10}})
            attrs += std::to_string(attr_at(column, r)) + " ";
        // ENTER closes the window so `rt_show_info` returns.
        platform::headless_push_keys("\r");
    });
    // The screen is painted first so the shadow has a known attribute to turn grey.
    fill_screen();
    rt_show_info(count);
    // 0x30 black on cyan, 0x7E yellow on the dialog background, 0x70 the
    // dialog colours; the shadow turns what lay there (0x4F) grey on black.
    EXPECT_EQ(attrs, "48 126 126 126 48 112 112 7 ");
}

TEST_F(InfoTest, FloppyShowsDriveAndGeometry)
{
    struct Case {
        uint16_t kind;
        int16_t tracks, heads, sectors;
        uint16_t blocks;
        std::string drive_row, geometry_row, total_row;
    };
    // An odd spare width goes to the left: "Total size 1600 Blocks" is 22 characters, so 13 blanks
    // split as 7 and 6.
    const Case cases[] = {
        {kDiskDriveA, 80, 2, 10, 1600, row(5, " RT-11 floppy disk in A: ", 5),
         row(3, "80 Tracks 2 Head(s) 10 Sectors", 2), row(7, "Total size 1600 Blocks", 6)},
        {kDiskDriveB, 40, 1, 9, 360, row(5, " RT-11 floppy disk in B: ", 5),
         row(3, "40 Tracks 1 Head(s) 9 Sectors", 3), row(7, "Total size 360 Blocks", 7)},
    };
    for (const Case& c : cases) {
        work_disk.kind = c.kind;
        work_disk.tracks = c.tracks;
        work_disk.heads = c.heads;
        work_disk.sectors = c.sectors;
        work_disk.disk_blocks = c.blocks;
        // The window is shown over zero panel lines, so no selection is counted and the selection
        // row reads "No files selected".
        const std::string window = show_info(0);
        const std::string expected = window_without_logical_disk(c.drive_row, c.geometry_row, c.total_row,
                                                                 row(9, "No files selected", 9));
        EXPECT_EQ(window, expected) << c.kind;
    }
}

TEST_F(InfoTest, SizesBeyondSignedSixteenBitsDoNotWrap)
{
    work_disk.kind = kDiskImage;
    // As a signed 16-bit value 65535 would read as -1, so the row must still print 65535.
    work_disk.disk_blocks = 65535;
    work_disk.image_name = "X";
    const std::string window = show_info(0);
    EXPECT_NE(window.find("Total size 65535 Blocks"), std::string::npos) << window;
}

TEST_F(InfoTest, ScreenAndListAreaComeBack)
{
    const int count = load(four_files());
    ASSERT_EQ(count, 5);
    fill_screen();
    // Rows 3 to 25 are taken before the window opens; they must be the same after it closes.
    const std::string before = screen_text(1, 3, 80, 25);
    show_info(count);
    EXPECT_EQ(screen_text(1, 3, 80, 25), before);
    // The video view must return to the list area, each edge one less than its `kRtList` constant.
    EXPECT_EQ(video.view_left, kRtListLeft - 1);
    EXPECT_EQ(video.view_top, kRtListTop - 1);
    EXPECT_EQ(video.view_right, kRtListRight - 1);
    EXPECT_EQ(video.view_bottom, kRtListBottom - 1);
}

TEST_F(InfoTest, AnExtendedKeyClosesItWhole)
{
    const int count = load(four_files());
    show_info(count, std::string("\0\x3b", 2));  // F1
    // Both bytes of the extended key are read, so no stray 0x3B is left for the panel.
    EXPECT_EQ(platform::headless_keys_pending(), 0u);
}

TEST_F(InfoTest, SelectionCountedOnlyAmongTheLinesGiven)
{
    ASSERT_EQ(load(four_files()), 5);
    rt_select(0);
    rt_select(3);  // 9 blocks, beyond the two lines counted
    const std::string window = show_info(2);
    EXPECT_NE(window.find("Selected 1 file(s) [1 KB]"), std::string::npos) << window;
}

TEST_F(InfoTest, ImageNamesAreMadeSafeToShow)
{
    struct Case {
        std::string name;
        std::string shown;
    };
    // A long path keeps its tail after "...", so 3 + 32 = 35 characters. Each control character
    // becomes '_'. A name of exactly 35 characters is shown unchanged.
    const Case cases[] = {
        {"C:\\RTFILE.LOG", "C:\\RTFILE.LOG"},
        {"A\x1b\x0e" "B", "A__B"},  // no colour escape from a name
        {"/home/user/images/rt11/system-disk-v5.dsk", "...r/images/rt11/system-disk-v5.dsk"},
        {std::string(35, 'n'), std::string(35, 'n')},
    };
    for (const Case& c : cases) {
        const std::string shown = rt_info_image_name(c.name);
        EXPECT_EQ(shown, c.shown) << c.name;
        // 35 is the width inside the frame.
        EXPECT_LE(shown.size(), 35u);
    }
}

}  // namespace
