// Deleting RT-11 files: the entry becomes an empty area in place and joins
// the empty areas beside it in its segment, a protected file asks first.
#include <gtest/gtest.h>

#include "quillon/disk/error_code.h"
#include "quillon/rt11/rt_delete.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/tests/writers_fixture.h"

namespace {

// Adds to the writers fixture a way to name a panel line by its listing index, as the last load or
// reload left it.
class DeleteTest : public WritersTest {
protected:
    const RtLine& line(int i) const { return rt_panel.lines[static_cast<std::size_t>(i)]; }
};

// Two deletions in turn, with a reload between them, end as two empty areas and one file in three
// directory entries.
TEST_F(DeleteTest, AdjacentDeletionsBecomeOneArea)
{
    TestVolume volume;
    volume.segments = {segment({file("A.A", 2), file("B.B", 3), file("C.C", 4), free_area(5)})};
    ASSERT_GE(load(volume), 0);

    // B.B has a file on each side, so it becomes a 3-block area of its own at block 16.
    EXPECT_EQ(rt_delete_entry(line(1)), 0);
    // Reloading makes line(0) refer to the directory as the first deletion left it.
    ASSERT_GE(reload(), 0);
    // A.A's 2 blocks at 14 join the 3-block area after it, giving one 5-block area at 14, while
    // C.C stays at 19.
    EXPECT_EQ(rt_delete_entry(line(0)), 0);
    EXPECT_EQ(listing(), "- 5@14\nC.C 4@19\n- 5@23\n");
    const VolumeCheck check = checked();
    // Both empty entries carry the same status word; entry 2 is the trailing 5-block area at 23.
    EXPECT_EQ(check.entries[0].status, 0x0200);
    EXPECT_EQ(check.entries[2].status, 0x0200);
    ASSERT_GE(reload(), 0);
    // Three lines after reading the disk again show that the merge took an entry out of the
    // segment, not just out of the panel.
    EXPECT_EQ(rt_panel.line_count, 3);
}

// The deleted file's area joins the empty areas right before and after it
// in its segment; a tentative entry, a file, or a segment's end stands
// between areas that stay apart.
TEST_F(DeleteTest, DeletedFileJoinsTheEmptyAreasBesideIt)
{
    struct Case {
        const char* what;
        std::vector<TestSegment> segments;
        int line;  // the file deleted
        const char* listing;
    };
    // In "areas on both sides" the areas of 4 at 15 and 3 at 21 take in A.A's 2 blocks at 19,
    // giving 9 at 15. In "tentative neighbour" the tentative entry at 14 is listed as empty, but
    // A.A joins only the 1-block area after it, giving 3 at 18.
    const Case cases[] = {
        {"area before", {segment({free_area(4), file("A.A", 2), file("B.B", 1)})}, 1, "- 6@14\nB.B 1@20\n"},
        {"area after", {segment({file("A.A", 2), free_area(4), file("B.B", 1)})}, 0, "- 6@14\nB.B 1@20\n"},
        {"areas on both sides",
         {segment({file("Z.Z", 1), free_area(4), file("A.A", 2), free_area(3), file("B.B", 1)})},
         2,
         "Z.Z 1@14\n- 9@15\nB.B 1@24\n"},
        {"files on both sides", {segment({file("Z.Z", 1), file("A.A", 2), file("B.B", 1)})}, 1,
         "Z.Z 1@14\n- 2@15\nB.B 1@17\n"},
        {"tentative neighbour", {segment({tentative("T.T", 4), file("A.A", 2), free_area(1)})}, 1,
         "- 4@14\n- 3@18\n"},
        {"area in the next segment", {segment({file("A.A", 2)}), segment({free_area(4), file("B.B", 1)})}, 0,
         "- 2@14\n- 4@16\nB.B 1@20\n"},
    };
    for (const Case& c : cases) {
        // Names the case in any failure inside this iteration.
        SCOPED_TRACE(c.what);
        TestVolume volume;
        volume.segments = c.segments;
        ASSERT_GE(load(volume), 0);
        ASSERT_EQ(rt_delete_entry(line(c.line)), 0);
        EXPECT_EQ(listing(), c.listing);
    }
}

TEST_F(DeleteTest, ProtectedFileAsksFirst)
{
    struct Case {
        std::string answer;
        const char* listing;
        uint16_t status;
    };
    const Case cases[] = {
        {kNo, "A.A 2@14 P\n", 0x8400},
        // The protection bit goes with the file: exactly "empty" is left.
        {kYes, "- 2@14\n", 0x0200},
    };
    for (const Case& c : cases) {
        TestVolume volume;
        volume.segments = {segment({protected_file("A.A", 2)})};
        ASSERT_GE(load(volume), 0);
        // Scripts the answer to exactly this question; the count check below sees that it was
        // asked once.
        replies({{"File protected; Delete it?", c.answer}});
        // Declining still returns 0: the call succeeds and leaves the file as it was.
        EXPECT_EQ(rt_delete_entry(line(0)), 0);
        EXPECT_EQ(replied(), 1u);
        EXPECT_EQ(listing(), c.listing);
        // When declined, the status word stays as the protected file had it; when accepted, it is
        // the same word the empty areas of the first test carry.
        EXPECT_EQ(checked().entries[0].status, c.status);
    }
}

TEST_F(DeleteTest, FreeAreaCannotBeDeleted)
{
    TestVolume volume;
    volume.segments = {segment({free_area(2)})};
    ASSERT_GE(load(volume), 0);
    // An empty area is refused with -1, and the listing does not change.
    EXPECT_EQ(rt_delete_entry(line(0)), -1);
    EXPECT_EQ(listing(), "- 2@14\n");
}

TEST_F(DeleteTest, FileInALaterSegmentIsDeletedThere)
{
    TestVolume volume;
    volume.segments = {segment({file("A.A", 2)}), segment({file("B.B", 3), file("C.C", 1)})};
    ASSERT_GE(load(volume), 0);
    EXPECT_EQ(rt_delete_entry(line(2)), 0);
    EXPECT_EQ(listing(), "A.A 2@14\nB.B 3@16\n- 1@19\n");
}

TEST_F(DeleteTest, WriteErrorKeepsTheFile)
{
    TestVolume volume;
    volume.segments = {segment({file("A.A", 2)})};
    ASSERT_GE(load(volume), 0);
    // The whole image is kept so that the check after the failing write can compare every byte.
    const std::vector<uint8_t> before = read_image(image());
    fail_blocks_from(0);
    EXPECT_EQ(rt_delete_entry(line(0)), -1);
    EXPECT_EQ(error_code, kErrRtWrite);
    // A failed write leaves the image exactly as it was, with the file still in it.
    EXPECT_EQ(read_image(image()), before);
}

}  // namespace
