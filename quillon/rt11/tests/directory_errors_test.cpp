// Directories that must be refused, and how.  Nothing a corrupt volume
// holds may make the loader read outside a buffer, loop or crash.
#include <gtest/gtest.h>

#include <functional>

#include "quillon/rt11/tests/directory_fixture.h"

namespace {

// The base that the broken cases spoil: three segments of one file each, which loads as three
// lines.
TestVolume three_segments()
{
    TestVolume volume;
    volume.segments = {segment({file("A.A", 5)}), segment({file("B.B", 6)}), segment({file("C.C", 7)})};
    return volume;
}

// The volume is built by a function, so each case makes its own fresh copy when the loop reaches
// it.
struct BrokenCase {
    const char* what;
    std::function<TestVolume()> volume;
    int error;
};

TEST_F(DirectoryTest, InconsistentDirectoriesAreRefused)
{
    const BrokenCase cases[] = {
        {"a segment linking back to one already read", [] {
             TestVolume v = three_segments();
             // Segment 3, the last in the chain, links back to segment 1 and would start the chain
             // over.
             v.segments[2].next = 1;
             return v;
         }, kErrRtDirectory},
        {"a segment linking to itself", [] {
             TestVolume v = three_segments();
             // Index 1 is segment 2, so a link to 2 names the segment itself.
             v.segments[1].next = 2;
             return v;
         }, kErrRtDirectory},
        {"a link beyond the total", [] {
             TestVolume v = three_segments();
             v.total = 3;
             v.segments[2].next = 4;
             return v;
         }, kErrRtDirectory},
        {"a link beyond the segment's own total", [] {
             TestVolume v = three_segments();
             // The chain needs segment 3, but segment 2's own total word allows only two.
             v.segments[1].total = 2;
             return v;
         }, kErrRtDirectory},
        {"a link into the data area", [] {
             TestVolume v = three_segments();
             // Segments take two blocks each from block 6, so segment 3 would begin at block 10,
             // where the data start.
             v.total = 20;
             v.first_data_block = 10;  // room for segments 1 and 2 only
             return v;
         }, kErrRtDirectory},
        {"a total above 31", [] {
             TestVolume v = three_segments();
             v.total = 32;
             return v;
         }, kErrRtDirectory},
        {"a first data block below 8", [] {
             TestVolume v;
             v.first_data_block = 7;
             v.segments = {segment({free_area(10)})};
             return v;
         }, kErrRtDirectory},
        {"highest segment word above the chain's length", [] {
             TestVolume v = three_segments();
             v.highest = 4;
             return v;
         }, kErrRtDirectory},
        {"highest segment word below the chain's length", [] {
             TestVolume v = three_segments();
             v.highest = 2;
             return v;
         }, kErrRtDirectory},
        {"a segment without an end mark", [] {
             TestVolume v;
             v.total = 1;
             v.segments.resize(1);
             // With 72 entries and no end mark, the loader finds nothing inside the segment to
             // stop on.
             for (int i = 0; i < 72; ++i)
                 v.segments[0].entries.push_back(file("F.X", 1));
             v.segments[0].end_mark = false;
             return v;
         }, kErrRtDirectory},
        {"an empty segment without an end mark", [] {
             TestVolume v;
             v.segments = {without_end_mark(segment({file("A.A", 1)}))};
             return v;
         }, kErrRtDirectory},
        {"entries wider than a segment", [] {
             TestVolume v;
             // A segment is two 512-byte blocks, so 1200 extra bytes make even a single entry
             // wider than the segment.
             v.extra_bytes = 1200;
             v.segments = {without_end_mark(segment({}))};
             return v;
         }, kErrRtDirectory},
        {"entries whose blocks pass block 65535", [] {
             TestVolume v;
             // Starting at block 14, files of 65000 and 600 blocks run past block 65535.
             v.segments = {segment({file("BIG.ONE", 65000), file("BIG.TWO", 600)})};
             v.image_blocks = 20;
             return v;
         }, kErrRtDirectory},
        {"more blocks in files than the volume holds", [] {
             TestVolume v;
             v.segments = {segment({file("A.A", 50)})};
             v.image_blocks = 30;
             v.footer = true;  // a disk with a footer is never stretched
             return v;
         }, kErrRtDirectory},
        {"a segment whose blocks cannot be read", [] {
             TestVolume v = three_segments();
             // A total of eight segments reaches blocks past an image of 8 blocks, so a segment
             // read fails; the result is a read error rather than a directory error.
             v.total = 8;
             v.image_blocks = 8;  // segment 2 lies on the footer
             v.footer = true;
             return v;
         }, kErrRtRead},
    };
    for (const BrokenCase& c : cases) {
        // Reset so that a code left by the previous case cannot satisfy this one.
        error_code = kErrNone;
        EXPECT_EQ(load(c.volume()), -1) << c.what;
        EXPECT_EQ(error_code, c.error) << c.what;
        // A refused load leaves the panel with no lines at all.
        EXPECT_EQ(rt_panel.line_count, -1) << c.what;
        // Closes this case's image so the next load opens its own.
        disk_close_image();
    }
}

TEST_F(DirectoryTest, TheSameVolumeLoadsWhenNotBroken)
{
    // The base of the broken cases above is itself a good directory.
    EXPECT_EQ(load(three_segments()), 3);
}

TEST_F(DirectoryTest, UnreadableFirstSegmentIsErrorSeven)
{
    // The disk is an image with no open file, so reading the first segment fails before anything
    // is parsed.
    work_disk.kind = kDiskImage;
    work_disk.image_handle = platform::kNoFile;
    EXPECT_EQ(rt_build_lines(), -1);
    EXPECT_EQ(error_code, kErrRtRead);
}

TEST_F(DirectoryTest, AFailedLoadLeavesTheNextLoadSound)
{
    TestVolume broken = three_segments();
    broken.segments[2].next = 1;
    // The good load that follows lists only its own file, with nothing from the refused chain.
    EXPECT_EQ(load(broken), -1);
    disk_close_image();
    TestVolume good;
    good.segments = {segment({file("ONLY.ONE", 2)})};
    ASSERT_EQ(load(good), 1);
    EXPECT_EQ(rt_panel.lines[0].display_name, "ONLY.ONE");
}

}  // namespace
