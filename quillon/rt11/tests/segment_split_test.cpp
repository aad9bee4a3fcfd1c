// Directories that grow: a full segment is split into an unused one, so a
// volume takes as many files as its allotted segments can describe; the
// split's writes never leave a directory that lost a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "quillon/disk/error_code.h"
#include "quillon/disk/work_disk.h"
#include "rt11/le_words.h"
#include "quillon/rt11/rt_copy_in.h"
#include "quillon/rt11/rt_delete.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/panel_volume.h"
#include "rt11/rt_segment_split.h"
#include "quillon/rt11/rt_segments.h"
#include "quillon/rt11/tests/copy_steps.h"
#include "quillon/rt11/tests/writers_fixture.h"
#include "uikit/dialogs.h"

namespace {

// Splits a segment of the panel's volume, leaving a failure in error_code
// as the panel's commands do.
int split_panel_segment(uint16_t slot, RtSplit& split, const RtSegmentWriter& writer)
{
    RtError error;
    const int result = rt_split_segment(rt_volume, slot, split, error, writer);
    if (result != 0)
        rt_take_error(error);
    return result;
}

class SegmentSplitTest : public WritersTest {
protected:
    // The panel's lines and the independent reader's entries describe the
    // same directory, in the same order.
    void expect_panel_matches(const VolumeCheck& check) const
    {
        ASSERT_EQ(rt_panel.line_count, static_cast<int>(check.entries.size()));
        for (std::size_t i = 0; i < check.entries.size(); ++i) {
            const RtLine& line = rt_panel.lines[i];
            const CheckedEntry& entry = check.entries[i];
            ASSERT_EQ(line.free_area == 0, entry.file) << i;
            ASSERT_EQ(line.start, entry.start) << i;
            ASSERT_EQ(line.end - line.start, entry.length) << i;
            ASSERT_EQ(line.segment + 1, entry.segment) << i;
            if (entry.file) {
                ASSERT_EQ(line.extension.empty() ? line.name : line.name + "." + line.extension, entry.name) << i;
            }
        }
    }
};

// `count` one-block files named by `letter` and their index, then `more`.
std::vector<TestEntry> numbered_files(const std::string& letter, int count, std::vector<TestEntry> more = {})
{
    std::vector<TestEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back(file(letter + std::to_string(i) + ".DAT", 1));
    entries.insert(entries.end(), more.begin(), more.end());
    return entries;
}

uint16_t word_of(const std::vector<uint8_t>& image, std::size_t offset)
{
    return le_get16(image, offset);
}

// Every file the image lists holds the bytes it was copied from.
void expect_files_read_back(const std::vector<uint8_t>& image, const VolumeCheck& check,
                            const std::vector<std::vector<uint8_t>>& contents)
{
    for (const CheckedEntry& entry : check.entries) {
        if (!entry.file)
            continue;
        const int number = std::stoi(entry.name.substr(1, entry.name.find('.') - 1));
        ASSERT_LT(static_cast<std::size_t>(number), contents.size()) << entry.name;
        ASSERT_EQ(image_blocks(image, entry.start, entry.length), contents[static_cast<std::size_t>(number)])
            << entry.name;
    }
}

struct FillCase {
    uint16_t segments;
    uint16_t blocks;  // the one free area the volume starts with
};

class FillTest : public SegmentSplitTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, VolumeTakesFilesUntilEveryAllottedSegmentIsInUse)
{
    const FillCase c = GetParam();
    TestVolume volume;
    volume.total = c.segments;
    volume.segments = {segment({free_area(c.blocks)})};
    ASSERT_GE(load(volume), 0);

    replies({{"RT-11 directory segment full", kYes}});
    std::vector<std::vector<uint8_t>> contents;
    int copied = 0;
    for (;;) {
        const std::string name = "F" + std::to_string(copied) + ".DAT";
        contents.push_back(pattern(512, static_cast<uint8_t>(copied % 251)));
        make_dos_file(name, contents.back());
        const std::vector<uint8_t> before = read_image(image());
        if (copy_in(name) != 1) {
            // Refused only with every allotted segment in use, and then
            // nothing changed.
            EXPECT_EQ(replied(), 1u);
            EXPECT_EQ(read_image(image()), before);
            EXPECT_EQ(word_of(before, 6 * 512 + kSegHighest), c.segments);
            contents.pop_back();
            break;
        }
        ++copied;
        ASSERT_LE(copied, c.blocks);
        const std::vector<uint8_t> bytes = read_image(image());
        const VolumeCheck check = checked();
        ASSERT_EQ(check.problem, "") << "after " << name;
        expect_panel_matches(check);
        expect_files_read_back(bytes, check, contents);
        if (HasFatalFailure())
            return;
    }
    // Every split leaves 35 files behind (the end mark at the cut stays in
    // the segment's first block), and the last segment takes 71.
    EXPECT_EQ(copied, 35 * (c.segments - 1) + 71);

    // Deleting files anywhere in the chain frees their blocks, and new
    // files of the same size go into the freed places.
    const VolumeCheck full = checked();
    std::vector<uint32_t> freed;
    for (const int index : {1, copied / 2, copied - 1}) {
        ASSERT_EQ(reload(), static_cast<int>(full.entries.size()));
        int line = -1;
        for (int i = 0; i < rt_panel.line_count; ++i)
            if (rt_panel.lines[static_cast<std::size_t>(i)].name == "F" + std::to_string(index))
                line = i;
        ASSERT_GE(line, 0);
        freed.push_back(rt_panel.lines[static_cast<std::size_t>(line)].start);
        ASSERT_EQ(rt_delete_entry(rt_panel.lines[static_cast<std::size_t>(line)]), 0);
    }
    ASSERT_GE(reload(), 0);
    for (int i = 0; i < 3; ++i) {
        const std::string name = "F" + std::to_string(copied + i) + ".DAT";
        contents.push_back(pattern(512, static_cast<uint8_t>((copied + i + 7) % 251)));
        make_dos_file(name, contents.back());
        ASSERT_EQ(copy_in(name), 1) << name;
    }
    const VolumeCheck again = checked();
    expect_panel_matches(again);
    expect_files_read_back(read_image(image()), again, contents);
    if (HasFatalFailure())
        return;
    std::vector<uint32_t> reused;
    for (const CheckedEntry& entry : again.entries)
        if (entry.file && std::stoi(entry.name.substr(1)) >= copied)
            reused.push_back(entry.start);
    std::sort(reused.begin(), reused.end());
    std::sort(freed.begin(), freed.end());
    EXPECT_EQ(reused, freed);
}

INSTANTIATE_TEST_SUITE_P(Segments, FillTest, ::testing::Values(FillCase{4, 400}, FillCase{31, 1200}),
                         [](const ::testing::TestParamInfo<FillCase>& info) {
                             return std::to_string(info.param.segments) + "Segments";
                         });

TEST_F(SegmentSplitTest, SplittingAMiddleSegmentChainsOutOfPhysicalOrder)
{
    // Segment 1 is full and holds a free area; segment 2 follows it.
    const std::vector<TestEntry> first = numbered_files("A", 70, {free_area(10), file("B.DAT", 1)});
    TestVolume volume;
    volume.total = 3;
    volume.segments = {segment(first), segment({file("C.DAT", 2), free_area(20)})};
    ASSERT_GE(load(volume), 0);
    const std::string before = listing();
    make_dos_file("new.txt", pattern(600));

    ASSERT_EQ(copy_in("new.txt"), 1);
    const VolumeCheck check = checked();
    expect_panel_matches(check);
    // The entries from the cut (35, the last whose status word lies in the
    // segment's first block) on went to segment 3, which the chain now
    // visits between 1 and 2.
    std::vector<int> chain;
    for (const CheckedEntry& entry : check.entries)
        if (chain.empty() || chain.back() != entry.segment)
            chain.push_back(entry.segment);
    EXPECT_EQ(chain, (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(check.entries[34].segment, 1);
    EXPECT_EQ(check.entries[35].segment, 3);
    EXPECT_EQ(check.entries[35].name, "A35.DAT");
    // The new file took the front of the free area; nothing else moved.
    std::string expected = before;
    const int area_start = test_first_data_block(volume) + 70;
    const std::string area = "- 10@" + std::to_string(area_start) + "\n";
    const std::size_t at = expected.find(area);
    ASSERT_NE(at, std::string::npos) << expected;
    expected.replace(at, area.size(),
                     "NEW.TXT 2@" + std::to_string(area_start) + "\n- 8@" + std::to_string(area_start + 2) + "\n");
    EXPECT_EQ(listing(), expected);
}

TEST_F(SegmentSplitTest, ReplacedFileInTheMovedHalfGoesWithTheNewFile)
{
    // 72 entries: the segment is full, and A60 lies behind the cut.
    const std::vector<TestEntry> first = numbered_files("A", 71, {free_area(10)});
    TestVolume volume;
    volume.total = 2;
    volume.segments = {segment(first)};
    ASSERT_GE(load(volume), 0);
    make_dos_file("a60.dat", pattern(700, 3));

    answer(kYes);
    ASSERT_EQ(copy_in("a60.dat"), 1);
    const VolumeCheck check = checked();
    expect_panel_matches(check);
    int named = 0;
    for (const CheckedEntry& entry : check.entries)
        if (entry.name == "A60.DAT") {
            ++named;
            EXPECT_EQ(entry.segment, 2);
            EXPECT_EQ(entry.length, 2);
            std::vector<uint8_t> expected = pattern(700, 3);
            expected.resize(1024, 0);
            EXPECT_EQ(image_blocks(read_image(image()), entry.start, 2), expected);
        }
    EXPECT_EQ(named, 1);
}

// The same entries, in the same order and places.
void expect_entries_in_place(const std::vector<CheckedEntry>& after, const std::vector<CheckedEntry>& before)
{
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].name, before[i].name) << i;
        EXPECT_EQ(after[i].start, before[i].start) << i;
        EXPECT_EQ(after[i].length, before[i].length) << i;
    }
}

// Fails every write after the first `allowed` ones.
int writes_allowed = 0;
int failing_writer(uint16_t block, std::span<const uint8_t, kRtSegmentBytes> buffer)
{
    if (writes_allowed-- <= 0)
        return -1;
    return rt_write_segment(block, buffer);
}

struct FailureCase {
    uint16_t full_segment;  // 1-based, in the chain 1 -> 2
    int allowed;            // writes that succeed before the failure
};

class SplitFailureTest : public SegmentSplitTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SplitFailureTest, NoFileIsLostWhereverTheWritesStop)
{
    const FailureCase c = GetParam();
    const std::vector<TestEntry> full = numbered_files("F", 71);
    TestVolume volume;
    volume.total = 4;
    if (c.full_segment == 1)
        volume.segments = {segment(full), segment({file("Z.DAT", 3), free_area(9)})};
    else
        volume.segments = {segment({file("Z.DAT", 3), free_area(9)}), segment(full)};
    ASSERT_GE(load(volume), 0);
    const std::vector<CheckedEntry> before = checked().entries;

    writes_allowed = c.allowed;
    RtSplit split{};
    const int result = split_panel_segment(static_cast<uint16_t>(c.full_segment - 1), split, failing_writer);
    const int writes = c.full_segment == 1 ? 2 : 3;
    EXPECT_EQ(result, c.allowed >= writes ? 0 : -1);
    if (result != 0) {
        EXPECT_EQ(error_code, kErrRtWrite);
    }

    const VolumeCheck after = check_volume_file(image(), work_disk.volume_blocks);
    // Only a stop between segment 1's highest word and the old segment
    // leaves a word one too large; the entries are whole in every case.
    if (c.full_segment != 1 && c.allowed == 2)
        EXPECT_EQ(after.problem, "highest segment word does not match the chain");
    else
        EXPECT_EQ(after.problem, "");
    expect_entries_in_place(after.entries, before);
    const uint16_t highest = le_get16(read_image(image(), 7), 6 * 512 + kSegHighest);
    // The highest word never names fewer segments than hold entries, so no
    // later split can choose one in use.
    EXPECT_EQ(highest, c.allowed >= 2 ? 3 : 2);
    if (result == 0) {
        EXPECT_EQ(reload(), static_cast<int>(before.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Writes, SplitFailureTest,
                         ::testing::Values(FailureCase{2, 0}, FailureCase{2, 1}, FailureCase{2, 2}, FailureCase{2, 3},
                                           FailureCase{1, 0}, FailureCase{1, 1}, FailureCase{1, 2}));

// Refuses the segment written at `refused_block`, writes every other one.
uint16_t refused_block = 0;
int refusing_writer(uint16_t block, std::span<const uint8_t, kRtSegmentBytes> buffer)
{
    return block == refused_block ? -1 : rt_write_segment(block, buffer);
}

TEST_F(SegmentSplitTest, RefusedOldSegmentPutsSegmentOnesHighestWordBack)
{
    // Segment 2 (blocks 8 and 9) is full; the new one goes to segment 3.
    // Segment 1 takes its larger highest word, then segment 2 is refused:
    // segment 1 is written back as it was, and the volume loads as before.
    TestVolume volume;
    volume.total = 4;
    volume.segments = {segment({file("Z.DAT", 3), free_area(9)}), segment(numbered_files("F", 71))};
    ASSERT_GE(load(volume), 0);
    const std::vector<uint8_t> image_before = read_image(image());
    const std::vector<CheckedEntry> before = checked().entries;
    refused_block = 8;

    RtSplit split{};
    EXPECT_EQ(split_panel_segment(1, split, refusing_writer), -1);
    EXPECT_EQ(error_code, kErrRtWrite);
    const VolumeCheck after = check_volume_file(image(), work_disk.volume_blocks);
    EXPECT_EQ(after.problem, "");
    expect_entries_in_place(after.entries, before);
    EXPECT_EQ(le_get16(read_image(image(), 7), 6 * 512 + kSegHighest), 2);
    // Only the unused segment 3 differs from the volume before the split.
    std::vector<uint8_t> image_after = read_image(image());
    ASSERT_EQ(image_after.size(), image_before.size());
    std::fill(image_after.begin() + 10 * 512, image_after.begin() + 12 * 512, uint8_t{0});
    std::vector<uint8_t> expected = image_before;
    std::fill(expected.begin() + 10 * 512, expected.begin() + 12 * 512, uint8_t{0});
    EXPECT_EQ(image_after, expected);
    EXPECT_EQ(reload(), static_cast<int>(before.size()));
}

TEST_F(SegmentSplitTest, WriteStoppedBetweenTheOldSegmentsBlocksListsEveryFileOnce)
{
    // Segment 3 (blocks 10 and 11) is full and follows segment 1; the
    // split goes into segment 2 (blocks 8 and 9).  The disk takes the old
    // segment's first block and refuses its second.
    TestVolume volume;
    volume.total = 3;
    volume.segments = {segment({file("Z.DAT", 3)}), segment_at(3, numbered_files("F", 71, {free_area(30)}))};
    ASSERT_GE(load(volume), 0);
    const std::vector<CheckedEntry> before = checked().entries;
    fail_blocks_from(11);

    RtSplit split{};
    EXPECT_EQ(split_panel_segment(2, split, {}), -1);
    EXPECT_EQ(error_code, kErrRtWrite);
    // The first block carried the whole split: the chain runs 1 -> 3 -> 2
    // and lists every entry once, where it was.
    const VolumeCheck after = check_volume_file(image(), work_disk.volume_blocks);
    EXPECT_EQ(after.problem, "");
    expect_entries_in_place(after.entries, before);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(after.entries.back().segment, 2);
}

TEST_F(SegmentSplitTest, FailedSplitWriteStopsTheCopyWithTheWriteError)
{
    // Segment 2 is full; its new neighbour, segment 3, lies at blocks 10
    // and 11, which the disk refuses.
    const std::vector<TestEntry> full = numbered_files("F", 71, {free_area(30)});
    TestVolume volume;
    volume.total = 4;
    volume.segments = {segment({file("Z.DAT", 3)}), segment(full)};
    ASSERT_GE(load(volume), 0);
    const std::vector<uint8_t> before = read_image(image());
    make_dos_file("new.txt", pattern(600));
    fail_blocks_from(10);

    replies({{"RT: ", kYes}, {"[ Retry ]", kNo}});
    EXPECT_EQ(copy_in("new.txt"), 0);
    EXPECT_GE(replied(), 1u);
    EXPECT_EQ(read_image(image()), before);
}

}  // namespace
