/*
 * Checks how rt_build_lines turns a volume image into panel lines and figures, and how
 * rt_write_dirty_segments writes segment buffers back. Each test describes a volume, writes and
 * loads it through the fixture, then compares the panel's counts and summary or each line's name,
 * start and end block, physical segment slot and one-based position in that segment. Segments lie
 * two blocks apart from block 6, and the data start behind the last segment the total allows: a
 * total of 2 puts them at block 10, and the default volumes here start at 14. Lines follow the
 * chain of links, not the physical order. rt_segments keeps slots indexed by physical segment,
 * each with its buffer, disk block, and dirty and loaded flags.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "quillon/rt11/rt_segments.h"
#include "quillon/rt11/tests/directory_fixture.h"

namespace {

// One expected line. Segment is the zero-based physical slot, so segment 3 shows as 2, and
// position counts entries within that segment from 1.
struct Expected {
    const char* display_name;
    uint16_t start;
    uint16_t end;
    uint16_t segment;
    uint16_t position;
};

// Stops at a count mismatch first, so the loop never indexes past the panel's lines.
void expect_lines(const std::vector<Expected>& expected)
{
    ASSERT_EQ(rt_panel.line_count, static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const RtLine& line = rt_panel.lines[i];
        EXPECT_EQ(line.display_name, expected[i].display_name) << "line " << i;
        EXPECT_EQ(line.start, expected[i].start) << "line " << i;
        EXPECT_EQ(line.end, expected[i].end) << "line " << i;
        EXPECT_EQ(line.segment, expected[i].segment) << "line " << i;
        EXPECT_EQ(line.position, expected[i].position) << "line " << i;
    }
}

TEST_F(DirectoryTest, FreshVolumeIsOneFreeAreaToTheEnd)
{
    TestVolume volume;
    volume.total = 2;  // 800 / 512 + 1
    volume.segments = {segment({free_area(790)})};
    ASSERT_EQ(load(volume), 1);
    // The single area runs from block 10, behind two segments at 6 and 8, up to block 800: 790
    // blocks.
    expect_lines({{"< UNUSED >", 10, 800, 0, 1}});
    EXPECT_EQ(rt_panel.lines[0].free_area, 1);
    EXPECT_EQ(rt_panel.first_data_block, 10);
    EXPECT_EQ(rt_panel.summary, "  0 File(s)    0 Block(s)  790 Free");
}

TEST_F(DirectoryTest, FilesAndFreeAreasFollowEachOther)
{
    TestVolume volume;
    volume.segments = {segment({file("SWAP.SYS", 25), free_area(10), file("PIP.SAV", 30), free_area(200)})};
    ASSERT_EQ(load(volume), 4);
    expect_lines({{"SWAP.SYS", 14, 39, 0, 1},
                  {"< UNUSED >", 39, 49, 0, 2},
                  {"PIP.SAV", 49, 79, 0, 3},
                  {"< UNUSED >", 79, 279, 0, 4}});
    EXPECT_EQ(rt_panel.used_blocks, 55);
    // Free is the last area's end, 279, less the 55 used blocks and the 14 blocks before the data:
    // 210, which is the two areas' 10 and 200.
    EXPECT_EQ(rt_panel.free_blocks, 279 - 55 - 14);
    EXPECT_EQ(rt_panel.file_count, 2);
}

TEST_F(DirectoryTest, SegmentsInPhysicalOrderAreReadInTurn)
{
    TestVolume volume;
    volume.segments = {segment({file("A.A", 5)}),
                       segment({file("B.B", 6), free_area(4)}),
                       segment({file("C.C", 7)})};
    ASSERT_EQ(load(volume), 4);
    expect_lines({{"A.A", 14, 19, 0, 1}, {"B.B", 19, 25, 1, 1}, {"< UNUSED >", 25, 29, 1, 2}, {"C.C", 29, 36, 2, 1}});
}

// RT-11 splits a full segment into the next unused one, so chains run out
// of physical order; the links decide the order.
TEST_F(DirectoryTest, ChainOneThreeTwoIsFollowedByItsLinks)
{
    TestVolume volume;
    volume.segments = {segment_at(1, {file("FIRST.X", 5)}),
                       segment_at(3, {file("SECOND.X", 6)}),
                       segment_at(2, {file("THIRD.X", 7), free_area(50)})};
    ASSERT_EQ(load(volume), 4);
    expect_lines({{"FIRST.X", 14, 19, 0, 1},
                  {"SECOND.X", 19, 25, 2, 1},
                  {"THIRD.X", 25, 32, 1, 1},
                  {"< UNUSED >", 32, 82, 1, 2}});
    // Slots go by physical number: slot 2 is segment 3 at block 6 + 2 * 2 = 10, and slot 1 is
    // segment 2 at block 8.
    ASSERT_EQ(rt_segments.count, 3);
    EXPECT_EQ(rt_segments.slots[2]->disk_block, 10);
    EXPECT_EQ(rt_segments.slots[1]->disk_block, 8);
}

TEST_F(DirectoryTest, ChainOneTwoFourThree)
{
    TestVolume volume;
    volume.total = 5;
    volume.segments = {segment_at(1, {file("A.A", 1)}),
                       segment_at(2, {file("B.B", 2)}),
                       segment_at(4, {file("D.D", 3)}),
                       segment_at(3, {file("C.C", 4)})};
    ASSERT_EQ(load(volume), 4);
    // With a total of 5 the data start at 6 + 2 * 5 = 16, and D.D in segment 4 comes before C.C in
    // segment 3, as the links say.
    expect_lines({{"A.A", 16, 17, 0, 1}, {"B.B", 17, 19, 1, 1}, {"D.D", 19, 22, 3, 1}, {"C.C", 22, 26, 2, 1}});
}

TEST_F(DirectoryTest, ThirtyOneSegments)
{
    TestVolume volume;
    volume.total = 31;
    for (int s = 0; s < 31; ++s)
        volume.segments.push_back(segment({file("F" + std::to_string(s) + ".DAT", static_cast<uint16_t>(s + 1))}));
    ASSERT_EQ(load(volume), 31);
    // 6 + 2 * 31 = 68 blocks come before the data.
    EXPECT_EQ(rt_panel.first_data_block, 68);
    EXPECT_EQ(rt_panel.lines[30].display_name, "F30.DAT");
    EXPECT_EQ(rt_panel.lines[30].segment, 30);
    // File s holds s + 1 blocks, so F30 starts behind 1 + 2 + ... + 30 = 465 blocks.
    EXPECT_EQ(rt_panel.lines[30].start, 68 + 30 * 31 / 2);
    // All 31 files together hold 1 + 2 + ... + 31 = 496 blocks.
    EXPECT_EQ(rt_panel.used_blocks, 31 * 32 / 2);
}

TEST_F(DirectoryTest, SegmentHoldingOnlyItsEndMarkIsPassedOver)
{
    TestVolume volume;
    volume.segments = {segment({file("A.A", 3)}), segment({}), segment({file("B.B", 4)})};
    ASSERT_EQ(load(volume), 2);
    // The segment holding only its end mark adds no line and no blocks: B.B starts at 17, right
    // behind A.A.
    expect_lines({{"A.A", 14, 17, 0, 1}, {"B.B", 17, 21, 2, 1}});
}

TEST_F(DirectoryTest, ExtraBytesWidenEveryEntry)
{
    TestVolume volume;
    volume.extra_bytes = 6;
    TestEntry first = file("ONE.TXT", 3);
    first.extra = {0x0400, 0xFFFF, 0x0800};  // look like status words, must not be read as such
    volume.segments = {segment({first, file("TWO.TXT", 4), free_area(9)})};
    ASSERT_EQ(load(volume), 3);
    // Starts of 14, 17 and 21 show that each entry was stepped over at the widened size.
    expect_lines({{"ONE.TXT", 14, 17, 0, 1}, {"TWO.TXT", 17, 21, 0, 2}, {"< UNUSED >", 21, 30, 0, 3}});
}

TEST_F(DirectoryTest, SeventyTwoEntriesFillASegment)
{
    TestVolume volume;
    volume.total = 1;
    volume.segments.resize(1);
    for (int i = 0; i < 72; ++i)
        volume.segments[0].entries.push_back(i % 2 ? free_area(1) : file("F" + std::to_string(i) + ".X", 1));
    // Files and one-block areas alternate, 36 of each, and the last entry sits at position 72.
    ASSERT_EQ(load(volume), 72);
    EXPECT_EQ(rt_panel.lines[71].position, 72);
}

TEST_F(DirectoryTest, EveryEntryThatIsNoPermanentNamedFileIsAFreeArea)
{
    TestVolume volume;
    TestEntry nameless = file("", 3);
    nameless.raw_name = std::array<uint16_t, 3>{0, 0x0640, 0x0640};
    volume.segments = {segment({tentative("TEMP.TMP", 2), with_status(0, 4), nameless,
                                    with_status(kStatusEmpty | kStatusTentative, 5), file("REAL.SAV", 6)})};
    // The tentative, status-0, nameless and empty-plus-tentative entries all list as areas with no
    // name and no date.
    ASSERT_EQ(load(volume), 5);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rt_panel.lines[static_cast<std::size_t>(i)].free_area, 1) << i;
        EXPECT_EQ(rt_panel.lines[static_cast<std::size_t>(i)].display_name, "< UNUSED >") << i;
        EXPECT_EQ(rt_panel.lines[static_cast<std::size_t>(i)].name, "") << i;
        EXPECT_EQ(rt_panel.lines[static_cast<std::size_t>(i)].date, 0) << i;
    }
    EXPECT_EQ(rt_panel.lines[4].free_area, 0);
    // Their 2 + 4 + 3 + 5 blocks still move REAL.SAV to block 28, and only its own 6 blocks count
    // as used.
    EXPECT_EQ(rt_panel.lines[4].start, 14 + 2 + 4 + 3 + 5);
    EXPECT_EQ(rt_panel.used_blocks, 6);
}

TEST_F(DirectoryTest, ProtectedFilesAndDatesReachTheLines)
{
    TestVolume volume;
    volume.segments = {segment({protected_file("KEEP.ME", 2, rt_date_pack(2026, 12, 12)), file("NAME", 1)})};
    ASSERT_EQ(load(volume), 2);
    EXPECT_EQ(rt_panel.lines[0].is_protected, 1);
    EXPECT_EQ(rt_panel.lines[0].date, rt_date_pack(2026, 12, 12));
    EXPECT_EQ(rt_panel.lines[1].is_protected, 0);
    // A name with no extension shows with a trailing dot and an empty extension field.
    EXPECT_EQ(rt_panel.lines[1].display_name, "NAME.");
    EXPECT_EQ(rt_panel.lines[1].extension, "");
}

TEST_F(DirectoryTest, MaskHidesFilesButNotFreeAreasNorTheirBlocks)
{
    TestVolume volume;
    volume.segments = {segment({file("A.MAC", 5), file("B.SAV", 7), free_area(3), file("C.MAC", 11),
                                    free_area(100)})};
    rt_panel.mask = "*.MAC";
    ASSERT_EQ(load(volume), 4);
    // B.SAV has no line, but its 7 blocks still push the area after it to block 26 = 14 + 5 + 7.
    expect_lines({{"A.MAC", 14, 19, 0, 1},
                  {"< UNUSED >", 26, 29, 0, 3},
                  {"C.MAC", 29, 40, 0, 4},
                  {"< UNUSED >", 40, 140, 0, 5}});
    EXPECT_EQ(rt_panel.file_count, 2);
    // The hidden file's 7 blocks are still in use: free is the true figure.
    EXPECT_EQ(rt_panel.used_blocks, 23);
    // 140 - 23 - 14 = 103, which is the two areas' 3 and 100.
    EXPECT_EQ(rt_panel.free_blocks, 140 - 23 - 14);
}

// Five segments of 60 entries (the last one `last`), entry i of segment s
// made by `make(i, name)`, where name is F and then 100 s + i.
template <typename Make>
TestVolume five_segments(int last, Make make)
{
    TestVolume volume;
    volume.total = 5;
    for (int s = 0; s < 5; ++s) {
        TestSegment segment;
        // The first four segments hold 60 entries each, and the last holds `last` entries.
        const int count = s < 4 ? 60 : last;
        for (int i = 0; i < count; ++i)
            segment.entries.push_back(make(i, "F" + std::to_string(s * 100 + i)));
        volume.segments.push_back(segment);
    }
    return volume;
}

TEST_F(DirectoryTest, EveryEntryOfThirtyOneFullSegmentsIsListed)
{
    const TestVolume volume = largest_directory();
    // 31 segments of 72 entries each give 2232 lines.
    ASSERT_EQ(load(volume), 2232);
    ASSERT_EQ(rt_panel.lines.size(), 2232u);
    EXPECT_EQ(rt_panel.file_count, 31 * 54);
    // The lines follow the chain: the last ones come from the last segment
    // in it, which is physical segment 2.
    EXPECT_EQ(rt_panel.lines.back().segment, 1);
    EXPECT_EQ(rt_panel.lines.back().display_name, "< UNUSED >");
    EXPECT_EQ(rt_panel.lines[2230].display_name, "F3070.X");
    // Per segment, the expected end counts 54 one-block files and 18 two-block areas behind the
    // first data block.
    EXPECT_EQ(rt_panel.lines.back().end, test_first_data_block(volume) + 31 * (54 + 18 * 2));
}

TEST_F(DirectoryTest, FilesHiddenByTheMaskAreNoLines)
{
    const TestVolume volume = five_segments(60, [](int i, const std::string& name) {
        return file(name + (i == 0 ? ".SAV" : ".X"), 1);
    });
    rt_panel.mask = "*.X";
    // Each segment's first entry is a .SAV file, so 5 of the 300 files are hidden; the used blocks
    // still count all 300.
    EXPECT_EQ(load(volume), 295);
    EXPECT_EQ(rt_panel.used_blocks, 300);
}

TEST_F(DirectoryTest, ShortImageCountsAsTheVolumeItsDirectoryDescribes)
{
    TestVolume volume;
    volume.segments = {segment({file("DATA.BIN", 6), free_area(980)})};
    volume.image_blocks = 20;  // the file ends inside DATA.BIN
    ASSERT_EQ(load(volume), 2);
    // The disk is the image's 20 blocks; the volume is what the directory reaches: 14 + 6 + 980 =
    // 1000.
    EXPECT_EQ(work_disk.disk_blocks, 20);
    EXPECT_EQ(work_disk.volume_blocks, 1000);
    EXPECT_EQ(rt_panel.free_blocks, 980);
    EXPECT_EQ(rt_panel.summary, "  1 File(s)    6 Block(s)  980 Free");
}

// The disk is the image's size, but free space is what the directory's
// empty areas hold: blocks behind the volume's last entry belong to no
// area (the system keeps the tail of some devices for itself).
TEST_F(DirectoryTest, ImageLongerThanItsDirectoryKeepsItsOwnSizeButNotItsFreeSpace)
{
    TestVolume volume;
    volume.segments = {segment({file("DATA.BIN", 6), free_area(80), file("MORE.BIN", 4), free_area(20)})};
    volume.image_blocks = 400;
    ASSERT_EQ(load(volume), 4);
    EXPECT_EQ(work_disk.volume_blocks, 400);
    // 100 is the two areas' 80 and 20; the blocks from 124 to 400, behind the last area, appear in
    // no free figure.
    EXPECT_EQ(rt_panel.free_blocks, 100);
    EXPECT_EQ(rt_panel.summary, "  2 File(s)   10 Block(s)  100 Free");
}

TEST_F(DirectoryTest, ImageWithFooterEndsInFrontOfIt)
{
    TestVolume volume;
    volume.segments = {segment({file("DATA.BIN", 6), free_area(80)})};
    volume.footer = true;
    ASSERT_EQ(load(volume), 2);
    EXPECT_TRUE(work_disk.image_footer);
    EXPECT_EQ(work_disk.disk_blocks, 100);
    EXPECT_EQ(rt_panel.free_blocks, 80);
}

TEST_F(DirectoryTest, ReloadReadsTheDiskAgain)
{
    TestVolume volume;
    volume.segments = {segment({file("OLD.TXT", 6), free_area(80)})};
    ASSERT_EQ(load(volume), 2);
    volume.segments = {segment({file("NEW.TXT", 6), file("MORE.TXT", 1), free_area(79)})};
    // The file is rewritten under the open image, and the next build reads the new directory
    // rather than a kept copy.
    write_volume_file(volume, image());
    ASSERT_EQ(rt_build_lines(), 3);
    EXPECT_EQ(rt_panel.lines[0].display_name, "NEW.TXT");
}

TEST_F(DirectoryTest, DirtySegmentsGoBackToTheirOwnBlocks)
{
    TestVolume volume;
    volume.segments = {segment_at(1, {file("A.A", 5)}),
                       segment_at(3, {file("B.B", 6)}),
                       segment_at(2, {file("C.C", 7)})};
    ASSERT_EQ(load(volume), 3);
    RtSegment& third = *rt_segments.slots[2];  // segment 3, second in the chain
    // The byte is changed in segment 3's buffer, so it must land at block 10, not at segment 2's
    // block 8.
    third.buffer[100] = 0x5A;
    third.dirty = true;
    ASSERT_EQ(rt_write_dirty_segments(), 0);
    disk_close_image();

    std::ifstream in(image(), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 10 * 512 + 100 is byte 100 of block 10.
    EXPECT_EQ(bytes[10 * 512 + 100], 0x5A);
    EXPECT_EQ(bytes[8 * 512 + 100], 0);  // segment 2's blocks untouched
}

TEST_F(DirectoryTest, SlotsOfAnEarlierLongerDirectoryAreNeverWritten)
{
    TestVolume three;
    three.segments = {segment({file("A.A", 5)}), segment({file("B.B", 6)}), segment({file("C.C", 7)})};
    ASSERT_EQ(load(three), 3);
    disk_close_image();
    TestVolume one;
    one.segments = {segment({file("ONLY.ONE", 5), free_area(20)})};
    ASSERT_EQ(load(one), 2);
    // Slot 1 still has its memory from the first volume, but belongs to no
    // directory now: marking it must not make it reach the disk.
    ASSERT_NE(rt_segments.slots[1], nullptr);
    EXPECT_FALSE(rt_segments.slots[1]->loaded);
    // Slot 1 is marked dirty even though it is not loaded; slot 0, segment 1 at block 6, gets a
    // real change.
    rt_segments.slots[1]->dirty = true;
    rt_segments.slots[0]->dirty = true;
    rt_segments.slots[0]->buffer[200] = 0x33;
    ASSERT_EQ(rt_write_dirty_segments(), 0);
    disk_close_image();
    std::ifstream in(image(), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Slot 0's change reaches byte 200 of block 6.
    EXPECT_EQ(bytes[6 * 512 + 200], 0x33);
    // Blocks 8 and 9, where slot 1's segment lay in the three-segment volume, must stay zero.
    for (std::size_t i = 8 * 512; i < 10 * 512; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
}

TEST_F(DirectoryTest, FailedDirectoryWriteIsErrorSix)
{
    TestVolume volume;
    volume.segments = {segment({file("A.A", 5), free_area(10)})};
    volume.footer = true;
    ASSERT_EQ(load(volume), 2);
    // A segment whose blocks would lie on the footer cannot be written.
    rt_segments.slots[0]->disk_block = work_disk.disk_blocks;
    rt_segments.slots[0]->dirty = true;
    EXPECT_EQ(rt_write_dirty_segments(), -1);
    EXPECT_EQ(error_code, kErrRtWrite);
}

}  // namespace
