// Deleting files with the engine alone: the deleted file's area joins the
// empty areas beside it, a batch of deletes from one listing removes
// exactly the files picked, and a write that fails anywhere loses no file.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "rt11/le_words.h"
#include "rt11/rt_delete.h"
#include "rt11/rt_listing.h"
#include "rt11/tests/upkeep_fixture.h"

namespace {

TestEntry file_with_data(const std::string& name, uint16_t length, uint8_t seed)
{
    TestEntry entry = file(name, length);
    entry.data.resize(length * 512u);
    for (std::size_t i = 0; i < entry.data.size(); ++i)
        entry.data[i] = static_cast<uint8_t>(seed + i % 251);
    return entry;
}

// Every file the independent reader finds, with its blocks' bytes.
std::map<std::string, std::vector<uint8_t>> files_in(const MemoryVolume& memory)
{
    std::map<std::string, std::vector<uint8_t>> files;
    const VolumeCheck check = memory.checked();
    EXPECT_EQ(check.problem, "");
    for (const CheckedEntry& entry : check.entries)
        if (entry.file)
            files[entry.name] = std::vector<uint8_t>(memory.bytes->begin() + entry.start * 512,
                                                     memory.bytes->begin() + (entry.start + entry.length) * 512);
    return files;
}

// Segment 1 of a four-segment directory starts its data at block 14.
TEST(DeleteMerge, DeletedFilesAreaJoinsTheEmptyAreasOfItsSegment)
{
    struct Case {
        const char* what;
        std::vector<TestEntry> entries;
        const char* deleted;
        const char* listing;
    };
    const Case cases[] = {
        {"areas on both sides",
         {file("Z.Z", 1), free_area(4), file("A.A", 2), free_area(3), file("B.B", 1)},
         "A.A",
         "Z.Z 1@14\n- 9@15\nB.B 1@24\n"},
        {"areas left side by side elsewhere in the segment join too",
         {free_area(1), free_area(2), free_area(3), file("B.B", 1), file("A.A", 2), file("C.C", 1)},
         "A.A",
         "- 6@14\nB.B 1@20\n- 2@21\nC.C 1@23\n"},
        {"a tentative entry stays as it is",
         {tentative("T.T", 4), file("A.A", 2), tentative("U.U", 1)},
         "A.A",
         "- 4@14\n- 2@18\n- 1@20\n"},
        {"an entry of no kind stays as it is", {with_status(0, 4), file("A.A", 2)}, "A.A", "- 4@14\n- 2@18\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryVolume memory = memory_volume(one_segment(c.entries));
        RtError error;
        ASSERT_EQ(rt_delete_file(memory.volume, file_named(memory, c.deleted), error), 0) << rt_error_text(error);
        EXPECT_EQ(memory.listing(), c.listing);
    }
}

// On a spoiled directory whose areas pass block 65535, areas are joined
// only as far as an entry's length word holds the count.
TEST(DeleteMerge, JoiningStopsWhereTheLengthWordWouldOverflow)
{
    TestVolume description = one_segment({free_area(65000), file("A.A", 1), free_area(600)});
    description.image_blocks = 20;
    MemoryVolume memory = memory_volume(description);
    RtError error;
    ASSERT_EQ(rt_delete_file(memory.volume, RtFileRef{"A", "A", 65014, 1}, error), 0) << rt_error_text(error);
    const std::size_t segment = 6 * 512;
    EXPECT_EQ(le_get16(*memory.bytes, segment + (5 + 4) * 2), 65001);
    EXPECT_EQ(le_get16(*memory.bytes, segment + (5 + 7 + 4) * 2), 600);
    EXPECT_EQ(le_get16(*memory.bytes, segment + (5 + 14) * 2), kStatusEndOfSegment);
}

// The entries behind a joined area move with their extra words.
TEST(DeleteMerge, EntriesThatMoveKeepTheirExtraBytes)
{
    TestVolume description;
    description.extra_bytes = 4;
    TestEntry a = file("A.A", 2);
    a.extra = {0x1111, 0x2222};
    TestEntry b = file("B.B", 3);
    b.extra = {0x3333, 0x4444};
    description.segments = {segment({free_area(1), a, b})};
    MemoryVolume memory = memory_volume(description);
    RtError error;
    ASSERT_EQ(rt_delete_file(memory.volume, file_named(memory, "A.A"), error), 0);
    EXPECT_EQ(memory.listing(), "- 3@14\nB.B 3@17\n");
    // B.B is now the second entry of nine words.
    const std::size_t b_at = 6 * 512 + (5 + 9) * 2;
    EXPECT_EQ(le_get16(*memory.bytes, b_at + 14), 0x3333);
    EXPECT_EQ(le_get16(*memory.bytes, b_at + 16), 0x4444);
    EXPECT_EQ(le_get16(*memory.bytes, b_at + 18), kStatusEndOfSegment);
}

// Deletes of files picked from one listing, one after another with no
// load between them: each delete moves entries, and each next file is
// still found as what it is.
TEST(DeleteMerge, BatchFromOneListingDeletesExactlyThePickedFiles)
{
    TestVolume description;
    description.segments = {
        segment({file_with_data("A.A", 2, 1), file_with_data("B.B", 3, 2), free_area(4), file_with_data("C.C", 1, 3),
                 file_with_data("D.D", 2, 4), file_with_data("E.E", 5, 5), free_area(3), file_with_data("F.F", 2, 6),
                 file_with_data("G.G", 1, 7), free_area(6)}),
        segment({file_with_data("H.H", 1, 8), file_with_data("I.I", 2, 9), free_area(2)}),
    };
    MemoryVolume memory = memory_volume(description);
    std::map<std::string, std::vector<uint8_t>> kept = files_in(memory);
    std::vector<RtFileRef> picked;
    for (const char* name : {"A.A", "B.B", "C.C", "E.E", "G.G", "I.I"}) {
        picked.push_back(file_named(memory, name));
        kept.erase(name);
    }
    RtListing listing;
    RtError error;
    ASSERT_EQ(rt_list_volume(memory.volume, memory.blocks, false, listing, error), 0);

    for (const RtFileRef& file : picked)
        ASSERT_EQ(rt_delete_file(memory.volume, file, error), 0) << file.name;
    EXPECT_EQ(memory.listing(), "- 10@14\nD.D 2@24\n- 8@26\nF.F 2@34\n- 7@36\nH.H 1@43\n- 4@44\n");
    EXPECT_EQ(files_in(memory), kept);
    // A file already deleted is no longer there to delete.
    EXPECT_EQ(rt_delete_file(memory.volume, picked[0], error), -1);
    EXPECT_EQ(error.code, kRtErrDirectory);
}

// A segment of `count` entries: one-block files F0, F1, ... with the free
// area of two blocks after file `around`, and the file deleted beside it.
TestVolume long_segment(int count, int around)
{
    std::vector<TestEntry> entries;
    for (int i = 0; i < count; ++i) {
        entries.push_back(file_with_data("F" + std::to_string(i) + ".DAT", 1, static_cast<uint8_t>(i)));
        if (i == around)
            entries.push_back(free_area(2));
    }
    return one_segment(entries);
}

struct FailingCase {
    const char* what;
    TestVolume description;
    const char* deleted;
    const char* later;        // another file, deleted after a failure
    uint32_t blocks_written;  // by a delete that goes through
};

// Where the entries that move lie decides what the delete writes: one
// block when they all lie in one half of the segment, else both.
std::vector<FailingCase> failing_cases()
{
    return {
        {"few entries, all in the first block",
         one_segment({file_with_data("Z.Z", 1, 9), file_with_data("A.A", 2, 1), free_area(3),
                      file_with_data("B.B", 1, 2)}),
         "A.A", "Z.Z", 1},
        {"entries moving inside the second block", long_segment(60, 45), "F45.DAT", "F0.DAT", 1},
        {"entries moving across the middle", long_segment(60, 10), "F10.DAT", "F0.DAT", 2},
    };
}

// Wherever the delete's writes stop, the disk holds the old directory or
// the new one, every other file whole; the loaded directory stays what
// the disk holds, so a later delete from it is sound.  A fault that
// passes (one write fails, the next ones go through) is enough for the
// segment whose both halves change: its first half is written back.
TEST(DeleteMerge, AWriteStoppedAnywhereLeavesTheOldOrTheNewDirectory)
{
    for (const FailingCase& c : failing_cases()) {
        for (const bool passing_fault : {false, true}) {
            if (c.blocks_written == 2 && !passing_fault)
                continue;
            for (uint32_t failing = 1;; ++failing) {
                SCOPED_TRACE(std::string(c.what) + ", write " + std::to_string(failing) +
                             (passing_fault ? " fails alone" : " and every later one fail"));
                MemoryVolume memory = memory_volume(c.description);
                const std::string old_listing = memory.listing();
                std::map<std::string, std::vector<uint8_t>> others = files_in(memory);
                others.erase(c.deleted);
                const RtFileRef deleted = file_named(memory, c.deleted);
                const RtFileRef later = file_named(memory, c.later);

                const uint32_t before = memory.writes();
                memory.failing.plan->fail_write = before + failing;
                memory.failing.plan->only_that_write = passing_fault;
                RtError error;
                const int result = rt_delete_file(memory.volume, deleted, error);
                memory.failing.plan->fail_write = 0;

                std::map<std::string, std::vector<uint8_t>> now = files_in(memory);
                if (result == 0) {
                    EXPECT_EQ(memory.writes() - before, c.blocks_written);
                    EXPECT_EQ(now.count(c.deleted), 0u);
                    break;
                }
                EXPECT_EQ(error.code, kRtErrWrite);
                EXPECT_EQ(memory.listing(), old_listing);
                now.erase(c.deleted);
                EXPECT_EQ(now, others);
                // The loaded directory is the old one again: deleting
                // another file from it writes a sound directory that
                // still holds the file the failed delete meant.
                ASSERT_EQ(rt_delete_file(memory.volume, later, error), 0);
                EXPECT_EQ(memory.checked().problem, "");
                EXPECT_EQ(files_in(memory).count(c.deleted), 1u);
                ASSERT_LE(failing, 4u);
            }
        }
    }
}

}  // namespace
