/*
 * Checks that rt_sort_lines orders a counted prefix of lines by name, size or date, and keeps
 * directory order for unsorted and unknown modes. Each line carries its directory position, so an
 * order is checked as the list of positions after the sort. The fixture test checks that loading a
 * volume sorts the panel's lines by its sort mode before their display texts are made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt11/rt_date.h"
#include "quillon/rt11/rt_sort.h"
#include "quillon/rt11/tests/directory_fixture.h"

namespace {

// The start is fixed at 100, so the size key is end minus start. A size of 65535 wraps end to 99,
// and the size case still expects that line last.
RtLine line(const std::string& display_name, uint16_t size, uint16_t date, uint16_t position)
{
    RtLine l{};
    l.display_name = display_name;
    l.start = 100;
    l.end = static_cast<uint16_t>(100 + size);
    l.date = date;
    l.position = position;
    return l;
}

std::vector<uint16_t> positions(const std::vector<RtLine>& lines)
{
    std::vector<uint16_t> result;
    for (const RtLine& l : lines)
        result.push_back(l.position);
    return result;
}

struct SortCase {
    const char* what;
    int mode;
    std::vector<RtLine> lines;
    std::vector<uint16_t> order;  // positions after the sort
};

TEST(RtSortLines, OrdersByTheModesKey)
{
    const uint16_t d1990 = rt_date_pack(1990, 3, 3);
    const uint16_t d2026 = rt_date_pack(2026, 1, 1);
    // By name the characters order as '1' (0x31), then '<' (0x3C), then the letters, giving 1.A,
    // the free-area mark, A.A, B.B. By time, the zero date of C sorts before 1990.
    const SortCase cases[] = {
        {"by name, the free-area mark among the names", kRtSortName,
         {line("B.B", 1, 0, 1), line("< UNUSED >", 1, 0, 2), line("1.A", 1, 0, 3), line("A.A", 1, 0, 4)},
         {3, 2, 4, 1}},
        {"by size", kRtSortSize, {line("A", 30, 0, 1), line("B", 2, 0, 2), line("C", 65535, 0, 3), line("D", 7, 0, 4)},
         {2, 4, 1, 3}},
        {"by time, 2026 after 1990", kRtSortTime, {line("A", 1, d2026, 1), line("B", 1, d1990, 2), line("C", 1, 0, 3)},
         {3, 2, 1}},
        {"equal keys: the last of them comes first", kRtSortSize,
         {line("A1", 5, 0, 1), line("A2", 5, 0, 2), line("A3", 5, 0, 3)}, {3, 1, 2}},
        {"unsorted keeps directory order", kRtSortNone, {line("B", 9, 0, 1), line("A", 1, 0, 2)}, {1, 2}},
        {"an unknown mode keeps it too", 2, {line("B", 9, 0, 1), line("A", 1, 0, 2)}, {1, 2}},
    };
    for (const SortCase& c : cases) {
        std::vector<RtLine> lines = c.lines;
        rt_sort_lines(lines, static_cast<int>(lines.size()), c.mode);
        EXPECT_EQ(positions(lines), c.order) << c.what;
    }
}

TEST(RtSortLines, SortsOnlyTheCountedLines)
{
    std::vector<RtLine> lines = {line("C", 1, 0, 1), line("B", 1, 0, 2), line("A", 1, 0, 3)};
    // With a count of 2 only C and B swap; A, past the count, stays third.
    rt_sort_lines(lines, 2, kRtSortName);
    EXPECT_EQ(positions(lines), (std::vector<uint16_t>{2, 1, 3}));
}

TEST_F(DirectoryTest, LoadedLinesFollowThePanelsSortMode)
{
    TestVolume volume;
    volume.segments = {segment({file("ZED.SAV", 3), free_area(50)}), segment({file("ALPHA.MAC", 9), free_area(2)})};
    // By size the two-block free area comes first, then ZED.SAV (3) and ALPHA.MAC (9), with the
    // 50-block free area last.
    rt_panel.sort_mode = kRtSortSize;
    ASSERT_EQ(load(volume), 4);
    EXPECT_EQ(rt_panel.lines[0].display_name, "< UNUSED >");
    EXPECT_EQ(rt_panel.lines[0].segment, 1);
    EXPECT_EQ(rt_panel.lines[0].position, 2);
    EXPECT_EQ(rt_panel.lines[1].display_name, "ZED.SAV");
    EXPECT_EQ(rt_panel.lines[3].end - rt_panel.lines[3].start, 50);
    // The texts are made after the sort, in the same order.
    EXPECT_EQ(rt_panel.line_text[1].substr(0, 10), "ZED   .SAV");
}

}  // namespace
