// Copying DOS files into the RT-11 volume: the place a file takes, the
// entry it gets, and what the volume looks like after every way a copy can
// fail.  Every case reads the image back with the independent checker.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "quillon/disk/error_code.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/rt_copy_in.h"
#include "rt11/rt_date.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_sort.h"
#include "quillon/rt11/tests/copy_steps.h"
#include "quillon/rt11/tests/writers_fixture.h"
#include "uikit/dialogs.h"

namespace {

class CopyInTest : public WritersTest {
protected:
    // The image bytes, to show that a failed copy changed nothing.
    std::vector<uint8_t> image_bytes() const { return read_image(image()); }
};

TEST_F(CopyInTest, FileTakesWholeBlocksAndTheLastIsPaddedWithZeros)
{
    struct Case {
        std::size_t size;
        uint16_t blocks;
    };
    // Sizes round up to 512-byte blocks: 512 bytes is 1 block, 513 is 2, 5121 is 11, and 12000 is
    // 24 (23 blocks hold only 11776).
    const Case cases[] = {{1, 1}, {511, 1}, {512, 1}, {513, 2}, {5120, 10}, {5121, 11}, {12000, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        TestVolume volume;
        volume.segments = {segment({free_area(40)})};
        ASSERT_GE(load(volume), 0);
        const std::vector<uint8_t> data = pattern(c.size, 7);
        make_dos_file("data.bin", data);

        ASSERT_EQ(copy_in("data.bin"), 1);
        const VolumeCheck check = checked();
        ASSERT_EQ(check.entries.size(), 2u);
        EXPECT_EQ(check.entries[0].name, "DATA.BIN");
        EXPECT_EQ(check.entries[0].length, c.blocks);
        // The single area begins at block 14, so the file starts there and the rest of the area
        // (40 minus the file's blocks) follows as the second entry.
        EXPECT_EQ(check.entries[0].start, 14u);
        EXPECT_EQ(check.entries[1].length, 40 - c.blocks);

        std::vector<uint8_t> expected = data;
        // The last block's tail must read back as zeros, so the expected bytes are the data padded
        // to whole blocks.
        expected.resize(static_cast<std::size_t>(c.blocks) * 512, 0);
        EXPECT_EQ(image_blocks(image_bytes(), 14, c.blocks), expected);
    }
}

TEST_F(CopyInTest, ExactFitBecomesTheFileWithoutANewEntry)
{
    TestVolume volume;
    volume.segments = {segment({file("A.A", 3), free_area(2), file("B.B", 4)})};
    ASSERT_GE(load(volume), 0);
    make_dos_file("two.txt", pattern(1000));

    // 1000 bytes need 2 blocks, exactly the area's length, so the area's entry becomes the file
    // and B.B stays at block 19.
    ASSERT_EQ(copy_in("two.txt"), 1);
    EXPECT_EQ(listing(), "A.A 3@14\nTWO.TXT 2@17\nB.B 4@19\n");
}

TEST_F(CopyInTest, LongerAreaIsSplitAndItsRestFollowsTheFile)
{
    TestVolume volume;
    volume.segments = {segment({file("A.A", 3), free_area(10), file("B.B", 4)})};
    ASSERT_GE(load(volume), 0);
    make_dos_file("two.txt", pattern(1000));

    ASSERT_EQ(copy_in("two.txt"), 1);
    // The 10-block area at 17 is split: the file takes blocks 17 and 18, and the 8 blocks left
    // over start at 19, ahead of B.B at 27.
    EXPECT_EQ(listing(), "A.A 3@14\nTWO.TXT 2@17\n- 8@19\nB.B 4@27\n");
    // The panel was read again: the rest of the area is a line of its own.
    EXPECT_EQ(rt_panel.line_count, 4);
}

TEST_F(CopyInTest, FirstSufficientAreaInPanelOrderIsTaken)
{
    TestVolume volume;
    volume.segments = {segment({free_area(9), file("A.A", 1), free_area(3), file("B.B", 1), free_area(5)})};
    struct Case {
        int sort_mode;
        const char* listing;
    };
    // The areas are 9 blocks at 14, 3 at 24 and 5 at 28, and 1500 bytes need 3 blocks. Unsorted,
    // the 9-block area comes first and is split. Sorted by size, the 3-block area is first and
    // fits exactly.
    const Case cases[] = {
        {kRtSortNone, "NEW.DAT 3@14\n- 6@17\nA.A 1@23\n- 3@24\nB.B 1@27\n- 5@28\n"},
        // By size the smallest area that fits comes first.
        {kRtSortSize, "- 9@14\nA.A 1@23\nNEW.DAT 3@24\nB.B 1@27\n- 5@28\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sort_mode);
        // Set before each load, since the area taken follows the order of the panel's lines.
        rt_panel.sort_mode = c.sort_mode;
        ASSERT_GE(load(volume), 0);
        make_dos_file("new.dat", pattern(1500));
        ASSERT_EQ(copy_in("new.dat"), 1);
        EXPECT_EQ(listing(), c.listing);
    }
}

TEST_F(CopyInTest, NewFileCarriesTheDosFilesDate)
{
    struct Case {
        int year;
        int month;
        int day;
        int rt_year;  // counted from 1900; 0 for no date
    };
    // Linux keeps years before the DOS ones: from 1972 on they keep theirs.
    const Case cases[] = {{1990, 3, 3, 90}, {2003, 12, 31, 103}, {2010, 6, 15, 110}, {2099, 1, 2, 199},
                          {2100, 1, 1, 0}, {2107, 12, 31, 0}, {1975, 5, 5, 75}, {1972, 1, 1, 72},
                          {1979, 12, 31, 79}, {1971, 12, 31, 0}};
    // In the cases, years 1972 to 2099 keep their date as a count from 1900. Years 1971, 2100 and
    // 2107 leave the entry with a date word of 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        TestVolume volume;
        volume.segments = {segment({free_area(20)})};
        ASSERT_GE(load(volume), 0);
        make_dos_file("dated.txt", pattern(10), c.year, c.month, c.day);
        ASSERT_EQ(copy_in("dated.txt"), 1);

        const VolumeCheck check = checked();
        ASSERT_FALSE(check.entries.empty());
        RtDateParts parts{};
        const int dated = rt_date_unpack(parts, check.entries[0].date);
        // For an undated case only the raw word is checked; what rt_date_unpack returned is not
        // looked at.
        if (c.rt_year == 0) {
            EXPECT_EQ(check.entries[0].date, 0);
            continue;
        }
        ASSERT_EQ(dated, 1);
        EXPECT_EQ(parts.year, c.rt_year);
        EXPECT_EQ(parts.month, c.month);
        EXPECT_EQ(parts.day, c.day);
    }
}

TEST_F(CopyInTest, EmptyDosFileBecomesAFileOfNoBlocks)
{
    TestVolume volume;
    volume.segments = {segment({file("A.A", 2), free_area(6)})};
    ASSERT_GE(load(volume), 0);
    make_dos_file("empty.txt", {});

    ASSERT_EQ(copy_in("empty.txt"), 1);
    // A zero-byte file takes no blocks: its entry has length 0 at block 16, and the whole 6-block
    // area still follows at 16.
    EXPECT_EQ(listing(), "A.A 2@14\nEMPTY.TXT 0@16\n- 6@16\n");
}

TEST_F(CopyInTest, FullSegmentRefusesASplitAndChangesNothing)
{
    // 72 seven-word entries fill a segment: the end mark sits in word 509.
    std::vector<TestEntry> entries;
    // 71 one-block files plus the area make 72 entries. Splitting the area for a smaller file
    // would need one more entry than the segment holds.
    for (int i = 0; i < 71; ++i)
        entries.push_back(file("F" + std::to_string(i) + ".DAT", 1));
    entries.push_back(free_area(10));
    TestVolume volume;
    // total matches the number of segments given, as in the test with two segments below.
    volume.total = 1;
    volume.segments = {segment(entries)};
    ASSERT_GE(load(volume), 0);
    const std::vector<uint8_t> before = image_bytes();
    // 600 bytes need 2 blocks, fewer than the area's 10, so the copy would have to split the area.
    make_dos_file("new.txt", pattern(600));

    replies({{"RT-11 directory segment full", kYes}});
    // The refusal box must appear exactly once, and the image bytes must stay identical to those
    // taken before.
    EXPECT_EQ(copy_in("new.txt"), 0);
    EXPECT_EQ(replied(), 1u);
    EXPECT_EQ(image_bytes(), before);

    // A file that fits the area exactly needs no new entry and goes in.
    make_dos_file("fit.txt", pattern(5000));
    // 5000 bytes round up to 10 blocks, the area's exact length.
    EXPECT_EQ(copy_in("fit.txt"), 1);
    EXPECT_EQ(checked().entries.back().name, "FIT.TXT");
}

TEST_F(CopyInTest, AreaOverTheDirectoryIsNeverWritten)
{
    // A spoiled second segment whose entries start at block 6: its free
    // area lies over the directory.
    TestVolume volume;
    volume.total = 2;
    TestSegment spoiled = segment({free_area(20)});
    // Starting the second segment's entries at block 6 puts its 20-block area over the directory.
    // The panel line at index 1 confirms that start.
    spoiled.first_block = 6;
    volume.segments = {segment({file("A.A", 30)}), spoiled};
    ASSERT_GE(load(volume), 0);
    ASSERT_EQ(rt_panel.lines[1].start, 6);
    const std::vector<uint8_t> before = image_bytes();
    make_dos_file("new.txt", pattern(600));

    // The area over the directory is not offered, so the copy ends with the no-space box, as if
    // there were no room at all.
    replies({{"Incufficient free space on RT-11 disk", kYes}});
    EXPECT_EQ(copy_in("new.txt"), 0);
    EXPECT_EQ(replied(), 1u);
    EXPECT_EQ(image_bytes(), before);
}

TEST_F(CopyInTest, NoRoomIsRefusedWithTheMessage)
{
    TestVolume volume;
    volume.segments = {segment({free_area(2), file("A.A", 1), free_area(2)})};
    ASSERT_GE(load(volume), 0);
    const std::vector<uint8_t> before = image_bytes();
    // 1537 bytes need 4 blocks (3 blocks hold 1536). Neither 2-block area is big enough, even
    // though 4 blocks are free in all.
    make_dos_file("big.txt", pattern(1537));

    replies({{"Incufficient free space on RT-11 disk", kYes}});
    EXPECT_EQ(copy_in("big.txt"), 0);
    EXPECT_EQ(replied(), 1u);
    EXPECT_EQ(image_bytes(), before);
}

TEST_F(CopyInTest, MissingDosFileIsReported)
{
    TestVolume volume;
    volume.segments = {segment({free_area(20)})};
    ASSERT_GE(load(volume), 0);
    // A name with no DOS file behind it gets the open-failure box and a result of 0.
    replies({{"Can't open file", kYes}});
    EXPECT_EQ(copy_in("absent.txt"), 0);
    EXPECT_EQ(replied(), 1u);
}

TEST_F(CopyInTest, NameWithoutLetterOrDigitIsRefusedAndShownAsItIs)
{
    TestVolume volume;
    volume.segments = {segment({free_area(20)})};
    ASSERT_GE(load(volume), 0);
    const std::vector<uint8_t> before = image_bytes();
    // The box shows the name through the code page: the screen reads back
    // the same letters, not one glyph per UTF-8 byte.
    for (const std::string name : {"___.txt", "ъь_Ъ.txt"}) {
        SCOPED_TRACE(name);
        make_dos_file(name, pattern(100));
        replies({{"No RT-11 name can be made of '" + name + "'", kYes}});
        EXPECT_EQ(copy_in(name), kRtNameRefused);
        EXPECT_EQ(replied(), 1u);
        EXPECT_EQ(image_bytes(), before);
    }
}

TEST_F(CopyInTest, CyrillicNameIsSpelledInLatin)
{
    TestVolume volume;
    volume.segments = {segment({free_area(20)})};
    ASSERT_GE(load(volume), 0);
    const std::vector<uint8_t> data = pattern(700, 3);
    make_dos_file("файл.txt", data);
    make_dos_file("$tmp.$$$", pattern(10));

    // The Cyrillic name comes out as FAJL and '$' is kept. The second file follows the first at
    // block 16, leaving 17 of the 20 blocks free.
    ASSERT_EQ(copy_in("файл.txt"), kRtCopied);
    ASSERT_EQ(copy_in("$tmp.$$$"), kRtCopied);
    EXPECT_EQ(listing(), "FAJL.TXT 2@14\n$TMP.$$$ 1@16\n- 17@17\n");
    std::vector<uint8_t> expected = data;
    expected.resize(1024, 0);
    EXPECT_EQ(image_blocks(image_bytes(), 14, 2), expected);
}

TEST_F(CopyInTest, StopConfirmedLeavesTheDirectoryAsItWas)
{
    TestVolume volume;
    volume.segments = {segment({file("A.A", 2), free_area(30)})};
    ASSERT_GE(load(volume), 0);
    const VolumeCheck before = checked();
    make_dos_file("long.txt", pattern(12000));

    // ESC during the copy and then Yes to the stop question: the copy returns 0 without setting
    // error_code, and the directory lists as it did before.
    answer("\x1b" + kYes);
    EXPECT_EQ(copy_in("long.txt"), 0);
    EXPECT_EQ(error_code, kErrNone);
    EXPECT_EQ(volume_listing(checked()), volume_listing(before));
}

TEST_F(CopyInTest, StopDeclinedGoesOn)
{
    TestVolume volume;
    volume.segments = {segment({free_area(30)})};
    ASSERT_GE(load(volume), 0);
    make_dos_file("long.txt", pattern(12000));

    // Declining the stop lets the copy finish: 24 blocks from 14, with 6 left at 38.
    answer("\x1b" + kNo);
    EXPECT_EQ(copy_in("long.txt"), 1);
    EXPECT_EQ(listing(), "LONG.TXT 24@14\n- 6@38\n");
}

TEST_F(CopyInTest, DataWriteErrorLeavesTheDirectoryAsItWas)
{
    TestVolume volume;
    volume.segments = {segment({file("A.A", 2), free_area(30)})};
    ASSERT_GE(load(volume), 0);
    const VolumeCheck before = checked();
    make_dos_file("long.txt", pattern(12000));
    // Blocks from 30 on cannot be written: the copy fails in its second chunk.
    fail_blocks_from(30);

    // The failed write shows the engine's error box, whose text begins "RT: ", and the box must
    // appear once.
    replies({{"RT: ", kYes}});
    EXPECT_EQ(copy_in("long.txt"), 0);
    EXPECT_EQ(replied(), 1u);
    EXPECT_EQ(volume_listing(checked()), volume_listing(before));
}

TEST_F(CopyInTest, DirectoryWriteErrorLeavesTheDirectoryAsItWas)
{
    TestVolume volume;
    volume.segments = {segment({file("A.A", 2), free_area(30)})};
    ASSERT_GE(load(volume), 0);
    const std::vector<uint8_t> before = image_bytes();
    make_dos_file("empty.txt", {});
    // Every block fails, and an empty file has no data blocks to write, so the failure comes from
    // the directory.
    fail_blocks_from(0);

    // The refresh after the copy cannot read the directory either.
    replies({{"RT: ", kYes}, {"[ Retry ]", kNo}});
    EXPECT_EQ(copy_in("empty.txt"), 0);
    EXPECT_EQ(replied(), 2u);
    // After Retry is declined the panel stays unloaded, which line_count -1 marks.
    EXPECT_EQ(rt_panel.line_count, -1);
    EXPECT_EQ(image_bytes(), before);
}

}  // namespace
