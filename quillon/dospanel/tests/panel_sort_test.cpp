// The shared sort: three keys and the order of ties, on both panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillon/dospanel/dos_panel.h"
#include "quillon/dospanel/panel_sort.h"
#include "quillon/rt11/rt_directory.h"
#include "dospanel_fixture.h"

namespace {

// Entries tagged through their real name, so that equal keys can still be
// told apart after the sort.
DosEntry entry(const std::string& tag, const std::string& name, uint64_t size, uint16_t date)
{
    DosEntry e;
    e.name = name;
    e.real_name = tag;
    e.size = size;
    e.date = date;
    return e;
}

std::vector<std::string> dos_order()
{
    std::vector<std::string> tags;
    for (const DosEntry& e : dos_panel.entries)
        tags.push_back(e.real_name);
    return tags;
}

RtLine rt_line(const std::string& display, uint16_t start, uint16_t length, uint16_t date)
{
    RtLine line{};
    line.display_name = display;
    line.start = start;
    line.end = static_cast<uint16_t>(start + length);
    line.date = date;
    return line;
}

std::vector<std::string> rt_order()
{
    std::vector<std::string> names;
    for (const RtLine& line : rt_panel.lines)
        names.push_back(line.display_name + "@" + std::to_string(line.start));
    return names;
}

class PanelSortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dos_panel = DosPanel{};
        rt_panel = RtPanel{};
    }
};

TEST_F(PanelSortTest, DosKeysAndTies)
{
    const struct {
        const char* what;
        int mode;
        std::vector<std::string> order;
    } cases[] = {
        // ".." first, then names beginning with digits, then the upper-case
        // directory names, then the lower-case files; equal names follow the
        // tie rule through the exchanges before them.
        {"by name", kRtSortName, {"dotdot", "digit", "DIR", "b", "x2", "x1", "x3"}},
        // Sizes wider than 16 bits compare whole; directories (0) first.
        {"by size", kRtSortSize, {"dotdot", "DIR", "b", "x2", "x3", "x1", "digit"}},
        // The date word alone; files of one day take the tie rule.
        {"by time", kRtSortTime, {"digit", "x3", "x1", "b", "x2", "dotdot", "DIR"}},
        {"unsorted", kRtSortNone, {"x1", "DIR", "x2", "b", "dotdot", "x3", "digit"}},
        {"unknown mode", 2, {"x1", "DIR", "x2", "b", "dotdot", "x3", "digit"}},
    };
    for (const auto& c : cases) {
        dos_panel.entries = {
            entry("x1", "same.txt", 70000, 0x1000), entry("DIR", "SUB", 0, 0x2000),
            entry("x2", "same.txt", 65536, 0x1800), entry("b", "b.txt", 100, 0x1000),
            entry("dotdot", "..", 0, 0x2000),       entry("x3", "same.txt", 70000, 0x0800),
            entry("digit", "1st.dat", 4000000000ull, 0x0800),
        };
        dos_panel.sort_mode = c.mode;
        panel_sort(kPanelDos, static_cast<int>(dos_panel.entries.size()));
        EXPECT_EQ(dos_order(), c.order) << c.what;
    }
}

TEST_F(PanelSortTest, EqualKeysComeOutLastFirstThenInOrder)
{
    for (const int mode : {kRtSortName, kRtSortSize, kRtSortTime}) {
        dos_panel.entries = {entry("A1", "a", 5, 9), entry("A2", "a", 5, 9), entry("A3", "a", 5, 9)};
        dos_panel.sort_mode = mode;
        panel_sort(kPanelDos, 3);
        EXPECT_EQ(dos_order(), (std::vector<std::string>{"A3", "A1", "A2"})) << mode;

        rt_panel.lines = {rt_line("A.B", 1, 4, 9), rt_line("A.B", 2, 4, 9), rt_line("A.B", 3, 4, 9)};
        rt_panel.sort_mode = mode;
        panel_sort(kPanelRt, 3);
        EXPECT_EQ(rt_order(), (std::vector<std::string>{"A.B@3", "A.B@1", "A.B@2"})) << mode;
    }
}

TEST_F(PanelSortTest, RtKeysAndTies)
{
    const struct {
        const char* what;
        int mode;
        std::vector<std::string> order;
    } cases[] = {
        // "< UNUSED >" sorts among the names by its first byte.
        {"by name", kRtSortName, {"< UNUSED >@30", "< UNUSED >@6", "A.MAC@20", "Z.SAV@40", "Z.SAV@10"}},
        // Length end - start as a 16-bit number.
        {"by size", kRtSortSize, {"Z.SAV@40", "A.MAC@20", "< UNUSED >@6", "< UNUSED >@30", "Z.SAV@10"}},
        {"by time", kRtSortTime, {"< UNUSED >@30", "< UNUSED >@6", "Z.SAV@40", "Z.SAV@10", "A.MAC@20"}},
        {"unsorted", kRtSortNone, {"< UNUSED >@6", "Z.SAV@10", "A.MAC@20", "< UNUSED >@30", "Z.SAV@40"}},
    };
    for (const auto& c : cases) {
        rt_panel.lines = {
            rt_line("< UNUSED >", 6, 4, 0),  rt_line("Z.SAV", 10, 10, 0x1234), rt_line("A.MAC", 20, 2, 0x2000),
            rt_line("< UNUSED >", 30, 4, 0), rt_line("Z.SAV", 40, 1, 0x1234),
        };
        rt_panel.sort_mode = c.mode;
        panel_sort(kPanelRt, static_cast<int>(rt_panel.lines.size()));
        EXPECT_EQ(rt_order(), c.order) << c.what;
    }
}

TEST_F(PanelSortTest, OnlyTheCountedRecordsMove)
{
    dos_panel.entries = {entry("c", "c", 0, 0), entry("b", "b", 0, 0), entry("a", "a", 0, 0)};
    dos_panel.sort_mode = kRtSortName;
    panel_sort(kPanelDos, 2);
    EXPECT_EQ(dos_order(), (std::vector<std::string>{"b", "c", "a"}));
    // A count beyond the records held sorts what there is; a negative one
    // nothing.
    panel_sort(kPanelDos, 1000);
    EXPECT_EQ(dos_order(), (std::vector<std::string>{"a", "b", "c"}));
    dos_panel.sort_mode = kRtSortSize;
    dos_panel.entries[0].size = 9;
    panel_sort(kPanelDos, -1);
    EXPECT_EQ(dos_order(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(PanelSortTest, EachPanelSortsByItsOwnMode)
{
    dos_panel.entries = {entry("big", "big", 9, 0), entry("small", "small", 1, 0)};
    dos_panel.sort_mode = kRtSortSize;
    rt_panel.lines = {rt_line("B.B", 1, 1, 0), rt_line("A.A", 2, 9, 0)};
    rt_panel.sort_mode = kRtSortNone;
    panel_sort(kPanelRt, 2);
    EXPECT_EQ(rt_order(), (std::vector<std::string>{"B.B@1", "A.A@2"}));
    EXPECT_EQ(dos_order(), (std::vector<std::string>{"big", "small"}));
    panel_sort(kPanelDos, 2);
    EXPECT_EQ(dos_order(), (std::vector<std::string>{"small", "big"}));
}

}  // namespace
