// The RT panel's selection: flags, counts, the select-all and unselect-all
// questions, and the rule that picks the selection or the cursor line.
#include <gtest/gtest.h>

#include <string>

#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_selection.h"
#include "quillon/rt11/rt_selection_keys.h"
#include "quillon/rt11/tests/rt_panel_fixture.h"

namespace {

// Five files and three free areas, in directory order:
// 0 A.TXT, 1 free, 2 B.TXT, 3 C.MAC, 4 free, 5 D.SAV, 6 E.DAT, 7 free.
TestVolume five_files_three_free()
{
    TestVolume volume;
    volume.segments = {segment({file("A.TXT", 3), free_area(4), file("B.TXT", 4), file("C.MAC", 6),
                                free_area(10), file("D.SAV", 2), file("E.DAT", 1), free_area(50)})};
    return volume;
}

int flags_set()
{
    int n = 0;
    for (int i = 0; i < kRtSelectionSlots; ++i)
        n += rt_is_selected(i);
    return n;
}

using SelectionTest = RtPanelTest;

TEST_F(SelectionTest, TwoByInsThenSelectAllCountsEveryFileOnce)
{
    const int count = load(five_files_three_free());
    ASSERT_EQ(count, 8);
    EXPECT_EQ(rt_toggle_selection(0, count), 1);
    EXPECT_EQ(rt_toggle_selection(3, count), 1);
    EXPECT_EQ(rt_selection.selected_count, 2);

    std::string seen;
    answer_dialog("\r", seen);
    EXPECT_EQ(rt_ask_select_all(count), 1);
    EXPECT_NE(seen.find(" Select "), std::string::npos);
    EXPECT_NE(seen.find("    Select all files?    "), std::string::npos);

    EXPECT_EQ(rt_selection.selected_count, 5);
    EXPECT_EQ(flags_set(), 5);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(rt_is_selected(i), rt_panel.lines[static_cast<std::size_t>(i)].free_area ? 0 : 1) << i;
}

TEST_F(SelectionTest, SelectAllAnsweredNoChangesNothing)
{
    const int count = load(five_files_three_free());
    rt_toggle_selection(2, count);
    std::string seen;
    answer_dialog("\x1b", seen);
    EXPECT_EQ(rt_ask_select_all(count), 0);
    EXPECT_EQ(rt_selection.selected_count, 1);
    EXPECT_EQ(rt_is_selected(2), 1);
    EXPECT_EQ(rt_is_selected(0), 0);
}

TEST_F(SelectionTest, UnselectAllAsksThenClears)
{
    const int count = load(five_files_three_free());
    rt_select_all(count);
    ASSERT_EQ(rt_selection.selected_count, 5);

    std::string seen;
    answer_dialog("\x1b", seen);
    EXPECT_EQ(rt_ask_clear_selection(), 0);
    EXPECT_EQ(rt_selection.selected_count, 5);

    answer_dialog("\r", seen);
    EXPECT_EQ(rt_ask_clear_selection(), 1);
    EXPECT_NE(seen.find(" Unselect "), std::string::npos);
    EXPECT_NE(seen.find("   Unselect all files?   "), std::string::npos);
    EXPECT_EQ(rt_selection.selected_count, 0);
    EXPECT_EQ(flags_set(), 0);
}

TEST_F(SelectionTest, InsOnAFreeAreaSelectsNothing)
{
    const int count = load(five_files_three_free());
    EXPECT_EQ(rt_toggle_selection(1, count), 0);
    EXPECT_EQ(rt_toggle_selection(7, count), 0);
    EXPECT_EQ(rt_selection.selected_count, 0);
    EXPECT_EQ(flags_set(), 0);
}

TEST_F(SelectionTest, InsTwiceUnselects)
{
    const int count = load(five_files_three_free());
    rt_toggle_selection(5, count);
    EXPECT_EQ(rt_is_selected(5), 1);
    rt_toggle_selection(5, count);
    EXPECT_EQ(rt_is_selected(5), 0);
    EXPECT_EQ(rt_selection.selected_count, 0);
}

TEST_F(SelectionTest, InsOutsideTheListChangesNothing)
{
    const int count = load(five_files_three_free());
    for (const int line : {-1, count, kRtMaxLines, kRtSelectionSlots, 5000})
        EXPECT_EQ(rt_toggle_selection(line, count), 0) << line;
    EXPECT_EQ(rt_selection.selected_count, 0);
}

TEST_F(SelectionTest, CountAlwaysEqualsTheFlagsSet)
{
    // Selecting twice, unselecting what is not selected and indexes outside
    // the table must neither double-count nor wrap the count below zero.
    rt_select(4);
    rt_select(4);
    rt_unselect(9);
    rt_select(-1);
    rt_select(kRtSelectionSlots);
    rt_unselect(-7);
    EXPECT_EQ(rt_selection.selected_count, 1);
    EXPECT_EQ(flags_set(), 1);
    rt_unselect(4);
    rt_unselect(4);
    EXPECT_EQ(rt_selection.selected_count, 0);
    EXPECT_EQ(rt_is_selected(kRtSelectionSlots), 0);
    EXPECT_EQ(rt_is_selected(-1), 0);
}

TEST_F(SelectionTest, TargetIsTheSelectionOrTheCursorLine)
{
    struct Case {
        std::vector<int> selected;
        int current;
        int count;
        int target;
    };
    const Case cases[] = {
        {{}, 3, 8, 3},         // nothing selected: the cursor line
        {{2}, 3, 8, -1},       // one other line selected: the selection
        {{3}, 3, 8, -1},       // the cursor line itself selected
        {{0, 7}, 5, 8, -1},
        {{7}, 1, 7, 1},        // a flag beyond the lines counted does not count
        {{0}, 0, 0, 0},        // an empty panel has no selection
        {{kRtSelectionSlots - 1}, 4, kRtSelectionSlots, -1},  // the last flag of the table
        {{}, 4, 5000, 4},      // a count beyond the table reads no further
    };
    for (const Case& c : cases) {
        rt_clear_selection();
        for (const int line : c.selected)
            rt_select(line);
        EXPECT_EQ(rt_selection_target(c.current, c.count), c.target)
            << "current " << c.current << " count " << c.count;
    }
}

TEST_F(SelectionTest, SelectAllCoversOnlyTheLinesCounted)
{
    const int count = load(five_files_three_free());
    rt_select_all(3);
    EXPECT_EQ(rt_selection.selected_count, 2);  // A.TXT and B.TXT
    EXPECT_EQ(rt_is_selected(0), 1);
    EXPECT_EQ(rt_is_selected(2), 1);
    EXPECT_EQ(rt_is_selected(3), 0);
    // A count larger than the list never reads past the lines loaded.
    rt_select_all(count + 100);
    EXPECT_EQ(rt_selection.selected_count, 5);
}

TEST_F(SelectionTest, EveryFileOfTheLargestDirectoryCanBeSelected)
{
    const int count = load(largest_directory());
    ASSERT_EQ(count, kRtMaxLines);
    rt_select_all(count);
    EXPECT_EQ(rt_selection.selected_count, 31 * 54);
    EXPECT_EQ(flags_set(), 31 * 54);
    EXPECT_EQ(rt_is_selected(count - 2), 1);  // the last file line
    EXPECT_EQ(rt_is_selected(count - 1), 0);  // a free area
    const RtSelectionSize size = rt_selection_size(count);
    EXPECT_EQ(size.files, 31 * 54);
    EXPECT_EQ(size.blocks, 31u * 54u);
    rt_unselect(count - 2);
    EXPECT_EQ(rt_is_selected(count - 2), 0);
    EXPECT_EQ(rt_selection_target(5, count), -1);
}

TEST_F(SelectionTest, SizeAddsTheSelectedLengths)
{
    const int count = load(five_files_three_free());
    rt_select(0);  // 3 blocks
    rt_select(2);  // 4 blocks
    rt_select(3);  // 6 blocks
    const RtSelectionSize size = rt_selection_size(count);
    EXPECT_EQ(size.files, 3);
    EXPECT_EQ(size.blocks, 13u);
}

TEST_F(SelectionTest, SizeGoesBeyondSignedSixteenBits)
{
    TestVolume volume;
    volume.total = 1;
    volume.segments = {segment({file("BIG1.DAT", 30000), file("BIG2.DAT", 30000), file("BIG3.DAT", 5000)})};
    volume.image_blocks = 20;  // a short image stands for the whole volume
    const int count = load(volume);
    ASSERT_EQ(count, 3);
    rt_select_all(count);
    EXPECT_EQ(rt_selection_size(count).blocks, 65000u);
}

}  // namespace
