// The DOS panel's selection on a listing built in memory: directories are
// never selected, each file counts once, and the block total follows the
// sizes rounded up to whole 512-byte blocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/drives.h"
#include "quillon/dospanel/dos_panel.h"
#include "quillon/dospanel/dos_selection.h"

namespace {

// Shown and host names the same; attributes left at DosEntry's default, so a plain file.
DosEntry file(const std::string& name, uint64_t size)
{
    DosEntry entry;
    entry.name = name;
    entry.real_name = name;
    entry.size = size;
    return entry;
}

DosEntry directory(const std::string& name)
{
    // Built on file() with size 0, then flagged a directory.
    DosEntry entry = file(name, 0);
    entry.attributes = platform::kAttrDirectory;
    return entry;
}

class DosSelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The global panel gets entries but no flags; the selection calls must work on that.
        dos_panel = DosPanel{};
        // 0 "..", 1 empty file, 2 one byte, 3 one block, 4 a block and a
        // byte, 5 a directory, 6 a file of 40 MB (81920 blocks).
        dos_panel.entries = {directory(".."), file("empty", 0),   file("one", 1),          file("block", 512),
                             file("more", 513), directory("SUB"), file("big", 40u << 20)};
    }
    // Resets the global panel so these entries do not reach other tests.
    void TearDown() override { dos_panel = DosPanel{}; }
};

TEST_F(DosSelectionTest, EachFileCountsItsSizeInWholeBlocks)
{
    struct Case {
        int line;
        int selectable;
        uint32_t blocks;
    };
    // 0 bytes count as a selected file with 0 blocks; 1 and 512 bytes take one block, 513 take
    // two; directories are not selectable.
    const Case cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 1}, {3, 1, 1}, {4, 1, 2}, {5, 0, 0}, {6, 1, 81920}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Cleared before each case so count and blocks belong to that line alone.
        dos_clear_selection();
        EXPECT_EQ(dos_is_selectable(c.line), c.selectable);
        dos_select(c.line);
        EXPECT_EQ(dos_is_selected(c.line), c.selectable);
        EXPECT_EQ(dos_panel.selected_count, c.selectable);
        EXPECT_EQ(dos_panel.selected_blocks, c.blocks);
    }
}

TEST_F(DosSelectionTest, SelectingTwiceCountsOnceAndUnselectingGivesItBack)
{
    // Selecting an already selected file changes nothing.
    dos_select(4);
    dos_select(4);
    EXPECT_EQ(dos_panel.selected_count, 1);
    EXPECT_EQ(dos_panel.selected_blocks, 2u);
    dos_select(6);
    // A second unselect of the same line takes nothing more away.
    dos_unselect(4);
    dos_unselect(4);
    EXPECT_EQ(dos_is_selected(4), 0);
    EXPECT_EQ(dos_panel.selected_count, 1);
    // Only the 40 MB file is left.
    EXPECT_EQ(dos_panel.selected_blocks, 81920u);
}

TEST_F(DosSelectionTest, IndexesOutsideTheListingAreLeftAlone)
{
    // -1, 7 just past the last entry, and far-off indexes.
    for (int line : {-1, 7, 300, 5000}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(dos_is_selectable(line), 0);
        dos_select(line);
        dos_unselect(line);
        EXPECT_EQ(dos_is_selected(line), 0);
    }
    EXPECT_EQ(dos_panel.selected_count, 0);
    EXPECT_EQ(dos_panel.selected_blocks, 0u);
}

TEST_F(DosSelectionTest, SelectAllTakesTheFilesUpToTheCount)
{
    dos_select(2);
    dos_select_all(5);
    EXPECT_EQ(dos_panel.selected_count, 4);
    EXPECT_EQ(dos_panel.selected_blocks, 0u + 1u + 1u + 2u);
    EXPECT_EQ(dos_is_selected(0), 0);
    EXPECT_EQ(dos_is_selected(6), 0);
}

TEST_F(DosSelectionTest, FlagsCoverEveryEntryOfALongListing)
{
    // A directory at every hundredth place, files of 600 bytes (2 blocks)
    // elsewhere.
    constexpr int kEntries = 5000;
    dos_panel.entries.clear();
    // 50 directories at 0, 100, ...; the other 4950 entries are files of 2 blocks.
    for (int i = 0; i < kEntries; ++i)
        dos_panel.entries.push_back(i % 100 == 0 ? directory("D" + std::to_string(i))
                                                 : file("f" + std::to_string(i), 600));
    dos_clear_selection();

    dos_select(kEntries - 1);
    EXPECT_EQ(dos_is_selected(kEntries - 1), 1);
    // -1 when a selected flag lies within the count: the command takes the selection instead of
    // the cursor.
    EXPECT_EQ(dos_selection_target(0, kEntries), -1);
    EXPECT_EQ(dos_selection_target(0, kEntries - 1), 0) << "the flag lies beyond that count";

    dos_select_all(kEntries);
    EXPECT_EQ(dos_panel.selected_count, kEntries - kEntries / 100);
    // 4950 files at 2 blocks each, 9900.
    EXPECT_EQ(dos_panel.selected_blocks, 2u * (kEntries - kEntries / 100));
    EXPECT_EQ(dos_is_selected(4900), 0) << "a directory";
    EXPECT_EQ(dos_is_selected(4901), 1);

    dos_unselect(kEntries - 1);
    EXPECT_EQ(dos_panel.selected_count, kEntries - kEntries / 100 - 1);
    dos_clear_selection();
    EXPECT_EQ(dos_panel.selected_count, 0);
    EXPECT_EQ(dos_is_selected(4901), 0);
}

TEST_F(DosSelectionTest, ACommandTakesTheSelectionOnlyWhenTheCountReachesIt)
{
    EXPECT_EQ(dos_selection_target(3, 7), 3);
    dos_select(6);
    EXPECT_EQ(dos_selection_target(3, 7), -1);
    EXPECT_EQ(dos_selection_target(3, 6), 3);
    dos_clear_selection();
    EXPECT_EQ(dos_panel.selected_count, 0);
    EXPECT_EQ(dos_panel.selected_blocks, 0u);
    EXPECT_EQ(dos_selection_target(3, 7), 3);
}

}  // namespace
