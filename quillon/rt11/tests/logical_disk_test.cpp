// Logical disks: a volume inside a DSK file of the work disk, mounted with
// ENTER and left with ESC, nested, and fenced inside its file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillon/disk/error_code.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/logical_disk.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_lines.h"
#include "quillon/rt11/tests/rt_panel_fixture.h"

namespace {

TestEntry with_data(TestEntry entry, std::vector<uint8_t> data)
{
    entry.data = std::move(data);
    return entry;
}

// A 50-block volume: DEEP1.TXT (3 blocks of 0xD1) and free space.
TestVolume deep_volume()
{
    TestVolume volume;
    volume.total = 1;
    volume.segments = {segment({with_data(file("DEEP1.TXT", 3), block_filled(0xD1)), free_area(39)})};
    volume.image_blocks = 50;
    return volume;
}

// A 400-block volume: IN1.TXT (5 blocks of 0xA1) at block 8, DEEP.DSK
// (50 blocks) at 13, IN2.MAC (7 blocks), free space.
TestVolume inner_volume()
{
    TestVolume volume;
    volume.total = 1;
    volume.segments = {segment({with_data(file("IN1.TXT", 5), block_filled(0xA1)),
                                with_data(file("DEEP.DSK", 50), build_volume_image(deep_volume())),
                                file("IN2.MAC", 7), free_area(330)})};
    volume.image_blocks = 400;
    return volume;
}

// The work disk: A.TXT (106 blocks) at block 14, BIG.DSK (400 blocks) at
// 120, 80 blocks free behind it; 600 blocks in all.
TestVolume outer_volume(const TestVolume& inner = inner_volume(), uint16_t inner_length = 400)
{
    TestVolume volume;
    std::vector<uint8_t> inner_image = build_volume_image(inner);
    inner_image.resize(static_cast<std::size_t>(inner_length) * kBlockBytes, 0);
    volume.segments = {segment({with_data(file("A.TXT", 106), block_filled(0x11)),
                                with_data(file("BIG.DSK", inner_length), inner_image),
                                with_data(file("AFTER.TXT", 5), block_filled(0x77)), free_area(75)})};
    return volume;
}

std::vector<uint8_t> read_block(uint16_t block)
{
    std::vector<uint8_t> buffer(kBlockBytes, 0xEE);
    EXPECT_EQ(disk_read_blocks(block, 1, buffer), 0) << block;
    return buffer;
}

std::vector<std::string> names()
{
    std::vector<std::string> out;
    for (int i = 0; i < rt_panel.line_count; ++i)
        out.push_back(rt_panel.lines[static_cast<std::size_t>(i)].display_name);
    return out;
}

// Mounts the named line; the result of rt_mount_logical_disk.
int enter(const std::string& name)
{
    const int line = line_of(name);
    EXPECT_GE(line, 0) << name;
    return rt_mount_logical_disk(line);
}

// A row of the RT-INFO window: `lead` blanks, the text, `trail` blanks,
// between the frame's two sides.
std::string boxed(int lead, const std::string& text, int trail)
{
    return "║" + std::string(static_cast<std::size_t>(lead), ' ') + text +
           std::string(static_cast<std::size_t>(trail), ' ') + "║";
}

using LogicalDiskTest = RtPanelTest;

TEST_F(LogicalDiskTest, MountReadsBlockSixOfTheDskFile)
{
    ASSERT_EQ(load(outer_volume()), 4);
    ASSERT_EQ(work_disk.disk_blocks, 600);
    const std::vector<uint8_t> image = image_bytes();

    ASSERT_EQ(enter("BIG.DSK"), 1);
    EXPECT_EQ(work_disk.base_block, 120);
    EXPECT_EQ(work_disk.volume_blocks, 400);
    EXPECT_EQ(work_disk.disk_blocks, 600);
    EXPECT_EQ(rt_logical_disk_name(), "BIG.DSK");

    // Block 6 of the logical disk is block 126 of the work disk: the inner
    // volume's own first directory block, not the outer one's.
    const std::vector<uint8_t> block6 = read_block(6);
    EXPECT_EQ(block6, block_of(image, 126));
    EXPECT_EQ(block6, block_of(build_volume_image(inner_volume()), 6));
    EXPECT_NE(block6, block_of(image, 6));
    EXPECT_EQ(read_block(8), block_filled(0xA1));

    ASSERT_EQ(rt_build_lines(), 4);
    EXPECT_EQ(names(), (std::vector<std::string>{"IN1.TXT", "DEEP.DSK", "IN2.MAC", "< UNUSED >"}));
    // The free figure is the DSK file's: 400 - 62 - 8.
    EXPECT_EQ(rt_panel.summary, "  3 File(s)   62 Block(s)  330 Free");
}

TEST_F(LogicalDiskTest, OnlyFilesOfExtensionDskMount)
{
    TestVolume volume;
    volume.segments = {segment({file("A.TXT", 10), file("DSK.TXT", 10), file("NODOT", 10), file("X.DS", 10),
                                free_area(20)})};
    ASSERT_EQ(load(volume), 5);
    for (int line = -1; line <= rt_panel.line_count; ++line) {
        EXPECT_EQ(rt_mount_logical_disk(line), 0) << line;
        EXPECT_EQ(work_disk.base_block, 0);
        EXPECT_EQ(rt_logical_disk_name(), "");
    }
    EXPECT_EQ(work_disk.volume_blocks, work_disk.disk_blocks);
}

TEST_F(LogicalDiskTest, DismountWithoutAMountDoesNothing)
{
    ASSERT_GT(load(outer_volume()), 0);
    const uint16_t volume_blocks = work_disk.volume_blocks;
    EXPECT_EQ(rt_dismount_logical_disk(), 0);
    EXPECT_EQ(work_disk.base_block, 0);
    EXPECT_EQ(work_disk.volume_blocks, volume_blocks);
}

TEST_F(LogicalDiskTest, NestedOnceAndBackOneLevelAtATime)
{
    ASSERT_EQ(load(outer_volume()), 4);
    const std::vector<uint8_t> image = image_bytes();
    ASSERT_EQ(enter("BIG.DSK"), 1);
    ASSERT_EQ(rt_build_lines(), 4);

    // DEEP.DSK starts at block 13 of BIG.DSK, which starts at 120.
    ASSERT_EQ(enter("DEEP.DSK"), 1);
    EXPECT_EQ(work_disk.base_block, 133);
    EXPECT_EQ(work_disk.volume_blocks, 50);
    EXPECT_EQ(rt_logical_disk_name(), "DEEP.DSK");
    EXPECT_EQ(rt_logical_disk_depth(), 2);
    EXPECT_EQ(read_block(6), block_of(image, 139));
    EXPECT_EQ(read_block(8), block_filled(0xD1));
    ASSERT_EQ(rt_build_lines(), 2);
    EXPECT_EQ(names(), (std::vector<std::string>{"DEEP1.TXT", "< UNUSED >"}));

    ASSERT_EQ(rt_dismount_logical_disk(), 1);
    EXPECT_EQ(work_disk.base_block, 120);
    EXPECT_EQ(work_disk.volume_blocks, 400);
    EXPECT_EQ(rt_logical_disk_name(), "BIG.DSK");
    ASSERT_EQ(rt_build_lines(), 4);
    EXPECT_EQ(names().front(), "IN1.TXT");

    ASSERT_EQ(rt_dismount_logical_disk(), 1);
    EXPECT_EQ(work_disk.base_block, 0);
    EXPECT_EQ(work_disk.volume_blocks, 600);
    EXPECT_EQ(rt_logical_disk_name(), "");
    EXPECT_EQ(rt_logical_disk_depth(), 0);
    ASSERT_EQ(rt_build_lines(), 4);
    EXPECT_EQ(names().front(), "A.TXT");

    EXPECT_EQ(rt_dismount_logical_disk(), 0);
}

TEST_F(LogicalDiskTest, InfoNamesTheInnermostDiskAndTheWholeWorkDisksSize)
{
    ASSERT_EQ(load(outer_volume()), 4);
    work_disk.image_name = "RT.IMG";
    ASSERT_EQ(enter("BIG.DSK"), 1);
    ASSERT_EQ(rt_build_lines(), 4);
    std::string window = info_window(rt_panel.line_count);
    EXPECT_NE(window.find(boxed(7, "Total size 600 Blocks", 7)), std::string::npos) << window;
    EXPECT_NE(window.find(boxed(4, " Mount logical disk BIG.DSK ", 3)), std::string::npos) << window;

    ASSERT_EQ(enter("DEEP.DSK"), 1);
    ASSERT_EQ(rt_build_lines(), 2);
    window = info_window(rt_panel.line_count);
    EXPECT_NE(window.find(boxed(7, "Total size 600 Blocks", 7)), std::string::npos) << window;
    EXPECT_NE(window.find(boxed(3, " Mount logical disk DEEP.DSK ", 3)), std::string::npos) << window;

    ASSERT_EQ(rt_dismount_logical_disk(), 1);
    window = info_window(0);
    EXPECT_NE(window.find(boxed(4, " Mount logical disk BIG.DSK ", 3)), std::string::npos) << window;
    ASSERT_EQ(rt_dismount_logical_disk(), 1);
    window = info_window(0);
    EXPECT_NE(window.find("No logical disk mounted"), std::string::npos) << window;
}

TEST_F(LogicalDiskTest, FenceKeepsWritesInsideTheDskFile)
{
    ASSERT_EQ(load(outer_volume()), 4);
    ASSERT_EQ(enter("BIG.DSK"), 1);
    const std::vector<uint8_t> before = image_bytes();
    const std::vector<uint8_t> junk = block_filled(0x5A);

    // Block 400 of the logical disk would be AFTER.TXT's first block.
    EXPECT_EQ(disk_write_blocks(400, 1, junk), -1);
    EXPECT_EQ(disk_write_blocks(399, 2, std::vector<uint8_t>(2 * kBlockBytes, 0x5A)), -1);
    EXPECT_EQ(disk_write_blocks(65535, 1, junk), -1);
    const std::vector<uint8_t> after = image_bytes();
    EXPECT_EQ(block_of(after, 520), block_filled(0x77));
    // The block inside the fence was written; nothing else changed.
    EXPECT_EQ(block_of(after, 519), junk);
    for (uint32_t block = 0; block < 600; ++block) {
        if (block != 519) {
            EXPECT_EQ(block_of(after, block), block_of(before, block)) << block;
        }
    }
}

TEST_F(LogicalDiskTest, CorruptInnerDirectoryCannotReachTheFilesAround)
{
    // The inner directory places FAR.TXT behind a free area longer than
    // the whole DSK file.  The listing loads (the free figure is counted
    // from the files), but FAR.TXT's blocks lie in the work disk's files
    // behind BIG.DSK.
    TestVolume inner;
    inner.total = 1;
    inner.segments = {segment({file("IN1.TXT", 5), free_area(1000), file("FAR.TXT", 4), file("FAR.DSK", 20)})};
    inner.image_blocks = 400;
    ASSERT_EQ(load(outer_volume(inner)), 4);
    ASSERT_EQ(enter("BIG.DSK"), 1);
    ASSERT_EQ(rt_build_lines(), 4);
    const int far = line_of("FAR.TXT");
    ASSERT_GE(far, 0);
    const RtLine line = rt_panel.lines[static_cast<std::size_t>(far)];
    EXPECT_GE(line.start, 400);

    const std::vector<uint8_t> before = image_bytes();
    std::vector<uint8_t> buffer(kBlockBytes, 0);
    EXPECT_EQ(disk_read_blocks(line.start, 1, buffer), -1);
    EXPECT_EQ(disk_write_blocks(line.start, 1, block_filled(0x5A)), -1);
    EXPECT_EQ(image_bytes(), before);

    // Mounting FAR.DSK would fence nothing: refused with the directory
    // error, and the mount in force stays.
    std::string seen;
    answer_dialog("\r", seen);
    EXPECT_EQ(enter("FAR.DSK"), 0);
    EXPECT_EQ(error_code, kErrRtDirectory);
    EXPECT_NE(seen.find("RT: Error reading directory"), std::string::npos) << seen;
    EXPECT_EQ(work_disk.base_block, 120);
    EXPECT_EQ(work_disk.volume_blocks, 400);
    EXPECT_EQ(rt_logical_disk_name(), "BIG.DSK");
}

TEST_F(LogicalDiskTest, InnerSegmentChainStopsAtTheFence)
{
    // BIG.DSK is cut to 10 blocks; its directory goes on to segment 3 at
    // blocks 10 and 11, which are AFTER.TXT's.  The load fails as a read
    // refused, never reading the neighbour's bytes as a directory.
    TestVolume inner;
    inner.total = 4;
    inner.segments = {segment_at(1, {file("X.TXT", 1)}), segment_at(3, {file("Y.TXT", 1)})};
    ASSERT_EQ(load(outer_volume(inner, 10)), 4);
    const std::vector<uint8_t> before = image_bytes();
    ASSERT_EQ(enter("BIG.DSK"), 1);
    EXPECT_EQ(rt_build_lines(), -1);
    EXPECT_EQ(error_code, kErrRtRead);
    EXPECT_EQ(image_bytes(), before);
    // ESC works on the panel left empty.
    EXPECT_EQ(rt_dismount_logical_disk(), 1);
    EXPECT_EQ(rt_build_lines(), 4);
}

TEST_F(LogicalDiskTest, ALogicalDiskIsNeverStretched)
{
    // An image file shorter than its directory counts as the whole volume;
    // a DSK file does not: its size is its length.
    TestVolume inner;
    inner.total = 1;
    inner.segments = {segment({file("HUGE.TXT", 300)})};
    ASSERT_EQ(load(outer_volume(inner, 100)), 4);
    ASSERT_EQ(enter("BIG.DSK"), 1);
    EXPECT_EQ(rt_build_lines(), -1);
    EXPECT_EQ(error_code, kErrRtDirectory);
    EXPECT_EQ(work_disk.volume_blocks, 100);
}

TEST_F(LogicalDiskTest, ChoosingAWorkDiskEndsEveryMount)
{
    ASSERT_EQ(load(outer_volume()), 4);
    ASSERT_EQ(enter("BIG.DSK"), 1);
    ASSERT_EQ(rt_build_lines(), 4);
    ASSERT_EQ(enter("DEEP.DSK"), 1);

    rt_end_logical_disks();
    EXPECT_EQ(work_disk.base_block, 0);
    EXPECT_EQ(work_disk.volume_blocks, 600);
    EXPECT_EQ(rt_logical_disk_name(), "");
    EXPECT_EQ(rt_dismount_logical_disk(), 0);

    // Code that only puts base_block back to 0 ends the mounts too: no
    // stale name, and the next mount starts a fresh stack.
    ASSERT_EQ(rt_build_lines(), 4);
    ASSERT_EQ(enter("BIG.DSK"), 1);
    ASSERT_EQ(rt_build_lines(), 4);
    ASSERT_EQ(enter("DEEP.DSK"), 1);
    work_disk.base_block = 0;
    work_disk.volume_blocks = work_disk.disk_blocks;
    EXPECT_EQ(rt_logical_disk_name(), "");
    EXPECT_EQ(rt_logical_disk_depth(), 0);
    ASSERT_EQ(rt_build_lines(), 4);
    ASSERT_EQ(enter("BIG.DSK"), 1);
    EXPECT_EQ(rt_logical_disk_depth(), 1);
    ASSERT_EQ(rt_dismount_logical_disk(), 1);
    EXPECT_EQ(work_disk.base_block, 0);
}

TEST_F(LogicalDiskTest, BaseNeverWrapsAtSixteenBits)
{
    // A panel state no consistent disk gives: a base near the top of the
    // block range and a DSK line that would carry it past block 65535.
    RtLine line{};
    line.display_name = "HIGH.DSK";
    line.name = "HIGH";
    line.extension = "DSK";
    line.start = 1000;
    line.end = 1100;
    rt_panel.lines = {line};
    rt_panel.line_count = 1;
    work_disk.kind = kDiskImage;
    work_disk.base_block = 65000;
    work_disk.volume_blocks = 2000;

    std::string seen;
    answer_dialog("\r", seen);
    EXPECT_EQ(rt_mount_logical_disk(0), 0);
    EXPECT_EQ(error_code, kErrRtDirectory);
    EXPECT_EQ(work_disk.base_block, 65000);
    EXPECT_EQ(work_disk.volume_blocks, 2000);
}

}  // namespace
