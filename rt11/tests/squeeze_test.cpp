// Squeezing volumes with the engine alone: files packed from the start in
// their order, one free area at the end (and one kept in front of a file
// of type BAD), the directory in as few segments as it needs, chained
// 1 -> 2 -> ...; every file keeps its bytes, name, date and protection,
// and a squeeze stopped anywhere (a failed write, a stop between files)
// leaves a sound volume with every file whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "rt11/rt_delete.h"
#include "rt11/rt_segments.h"
#include "rt11/rt_squeeze.h"
#include "rt11/tests/reference_volumes.h"
#include "rt11/tests/squeeze_fixture.h"

namespace {

std::string stayed_text(const RtSqueezeReport& report)
{
    std::string text;
    for (const RtSqueezeNote& note : report.stayed)
        if (note.why != "already in place")
            text += note.name + ": " + note.why + "\n";
    return text;
}

std::vector<std::string> file_order(const MemoryVolume& memory)
{
    std::vector<std::string> names;
    for (const CheckedEntry& entry : memory.checked().entries)
        if (entry.file)
            names.push_back(entry.name);
    return names;
}

bool plain_empty(const CheckedEntry& entry)
{
    return !entry.file && entry.status == kStatusEmpty;
}

// Entries that keep their blocks: files of type BAD, tentative entries.
bool keeps_place(const CheckedEntry& entry)
{
    const bool bad = entry.file && entry.name.size() > 4 && entry.name.substr(entry.name.size() - 4) == ".BAD";
    return bad || (entry.status & kStatusTentative) != 0;
}

// The shape of a whole squeeze as the independent reader sees it: the
// files in their old order, a free area only at the end or in front of an
// entry that keeps its place, none of no blocks, none two in a row, and
// the entries in segments 1, 2, ... k, as few as 72 entries a segment need.
void expect_compact(const MemoryVolume& memory, const std::vector<std::string>& order)
{
    const VolumeCheck check = memory.checked();
    ASSERT_EQ(check.problem, "");
    int segment = 1;
    for (std::size_t i = 0; i < check.entries.size(); ++i) {
        const CheckedEntry& entry = check.entries[i];
        SCOPED_TRACE("entry " + std::to_string(i) + " " + entry.name);
        EXPECT_TRUE(entry.segment == segment || entry.segment == segment + 1);
        segment = entry.segment;
        if (plain_empty(entry)) {
            EXPECT_GT(entry.length, 0);
        }
        if (i > 0 && plain_empty(check.entries[i - 1])) {
            EXPECT_TRUE(keeps_place(entry)) << "free space in front of a file that could move";
        }
    }
    EXPECT_EQ(segment, static_cast<int>((check.entries.size() + 71) / 72));
    EXPECT_EQ(file_order(memory), order);
}

// Segment 1 of a four-segment directory starts its data at block 14.
TEST(Squeeze, FilesPackInTheirOrderAndFreeSpaceGathersAtTheEnd)
{
    struct Case {
        const char* what;
        std::vector<TestEntry> entries;
        const char* listing;
        const char* stayed;
    };
    const Case cases[] = {
        {"holes between files",
         {data_file("A.A", 2, 1), free_area(3), data_file("B.B", 1, 2), free_area(2), data_file("C.C", 2, 3),
          free_area(4), data_file("D.D", 3, 4), free_area(5)},
         "A.A 2@14\nB.B 1@16\nC.C 2@17\nD.D 3@19\n- 14@22\n", ""},
        {"a protected file moves with its bit",
         {free_area(4), with_data(protected_file("P.SAV", 3, 0x2222), 9), data_file("B.B", 1, 2)},
         "P.SAV 3@14 P\nB.B 1@17\n- 4@18\n", ""},
        {"several empty areas side by side count as one",
         {free_area(1), free_area(1), free_area(1), data_file("A.A", 3, 1), free_area(1)},
         "A.A 3@14\n- 4@17\n", ""},
        {"a BAD file stays, with the free space in front of it",
         {data_file("A.A", 1, 1), free_area(2), data_file("X.BAD", 1, 5), data_file("B.B", 1, 2), free_area(3),
          data_file("C.C", 2, 3)},
         "A.A 1@14\n- 2@15\nX.BAD 1@17\nB.B 1@18\nC.C 2@19\n- 3@21\n", "X.BAD: type BAD: it marks bad blocks\n"},
        {"files in front of a BAD file pack up to it",
         {free_area(3), data_file("A.A", 1, 1), free_area(2), data_file("X.BAD", 1, 5), free_area(1),
          data_file("B.B", 1, 2)},
         "A.A 1@14\n- 5@15\nX.BAD 1@20\nB.B 1@21\n- 1@22\n", "X.BAD: type BAD: it marks bad blocks\n"},
        {"a tentative entry keeps its blocks",
         {free_area(2), data_file("A.A", 1, 1), tentative("T.T", 2), free_area(1), data_file("B.B", 1, 2)},
         "A.A 1@14\n- 2@15\n- 2@17\nB.B 1@19\n- 1@20\n", ""},
        {"a file over its own target goes through free space behind the packed files",
         {data_file("A.A", 1, 1), free_area(2), data_file("L.L", 5, 6), free_area(6)},
         "A.A 1@14\nL.L 5@15\n- 8@20\n", ""},
        {"a file over its own target stays when no free area takes it",
         {data_file("A.A", 1, 1), free_area(2), data_file("L.L", 5, 6), free_area(3)},
         "A.A 1@14\n- 2@15\nL.L 5@17\n- 3@22\n",
         "L.L: no free area large enough to move it through (5 blocks)\n"},
        {"a file behind one that cannot move stays",
         {free_area(2), data_file("L.L", 5, 6), data_file("B.B", 1, 2), free_area(3)},
         "- 2@14\nL.L 5@16\nB.B 1@21\n- 3@22\n",
         "L.L: no free area large enough to move it through (5 blocks)\n"
         "B.B: the blocks it would move to are held by files that cannot move\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryVolume memory = memory_volume(one_segment(c.entries));
        const std::map<std::string, Facts> before = files_in(memory);
        const RtSqueezeReport report = squeezed(memory);
        EXPECT_EQ(memory.listing(), c.listing);
        EXPECT_EQ(stayed_text(report), c.stayed);
        EXPECT_EQ(report.partial, "");
        EXPECT_EQ(files_in(memory), before);
        expect_sound(memory);
    }
}

// A volume made fragmented by the engine itself: files added, every third
// one deleted, into a directory of eight segments.
MemoryVolume fragmented_volume(int count)
{
    TestVolume description;
    description.total = 8;
    description.segments = {segment({free_area(2000)})};
    MemoryVolume memory = memory_volume(description);
    for (int i = 0; i < count; ++i) {
        RtError error;
        const auto data = std::make_shared<std::vector<uint8_t>>((1 + i % 5) * 512u, static_cast<uint8_t>(i));
        RtNewFile file;
        file.name = "F" + std::to_string(i) + ".DAT";
        file.size = data->size();
        file.date = static_cast<uint16_t>(0x0800 + i);
        std::size_t at = 0;
        file.read = [data, at](std::span<uint8_t> into) mutable {
            const std::size_t n = std::min(into.size(), data->size() - at);
            std::copy_n(data->begin() + static_cast<std::ptrdiff_t>(at), n, into.begin());
            at += n;
            return n;
        };
        RtAddRules rules;
        rules.volume_blocks = memory.blocks;
        EXPECT_EQ(rt_add_file(memory.volume, file, rules, {}, error), 1) << rt_error_text(error);
        EXPECT_EQ(rt_read_segments(memory.volume, error), 0);
    }
    for (int i = 0; i < count; i += 3) {
        RtError error;
        EXPECT_EQ(rt_delete_file(memory.volume, file_named(memory, "F" + std::to_string(i) + ".DAT"), error), 0);
    }
    return memory;
}

// Three segments chained 1 -> 3 -> 2 out of eight, with a file of type
// BAD and a tentative entry among holes.
MemoryVolume scattered_volume()
{
    std::vector<TestEntry> parts[3];
    for (int i = 0; i < 60; ++i) {
        std::vector<TestEntry>& part = parts[i / 20];
        part.push_back(data_file("S" + std::to_string(i) + ".X", static_cast<uint16_t>(1 + i % 4),
                                 static_cast<uint8_t>(i)));
        if (i % 3 != 1)
            part.push_back(free_area(static_cast<uint16_t>(1 + i % 5)));
        if (i == 27)
            part.push_back(data_file("X.BAD", 2, 99));
        if (i == 45)
            part.push_back(tentative("T.T", 3));
    }
    TestVolume description;
    description.total = 8;
    description.segments = {segment(parts[0]), segment_at(3, parts[1]), segment_at(2, parts[2])};
    return memory_volume(description);
}

// Files over their own targets and one held by them: the first round
// stages two files behind the packed ones, the second puts all three in
// place.
MemoryVolume staging_volume()
{
    return memory_volume(one_segment({free_area(2), data_file("L1.X", 6, 1), free_area(1), data_file("L2.X", 8, 2),
                                      data_file("S.X", 1, 3), free_area(20)}));
}

TEST(Squeeze, ManySegmentsBecomeAsFewAsTheEntriesNeed)
{
    const std::vector<MemoryVolume (*)()> volumes = {
        [] { return fragmented_volume(120); },
        scattered_volume,
        staging_volume,
    };
    for (std::size_t v = 0; v < volumes.size(); ++v) {
        SCOPED_TRACE("volume " + std::to_string(v));
        MemoryVolume memory = volumes[v]();
        const std::map<std::string, Facts> before = files_in(memory);
        const std::vector<std::string> order = file_order(memory);
        const RtSqueezeReport report = squeezed(memory);
        EXPECT_FALSE(report.moved.empty());
        EXPECT_EQ(report.partial, "");
        EXPECT_EQ(files_in(memory), before);
        expect_sound(memory);
        expect_compact(memory, order);
        for (const RtSqueezeNote& note : report.moved)
            EXPECT_LT(note.to, note.from) << note.name;
    }
    MemoryVolume fragmented = fragmented_volume(120);
    EXPECT_GT(fragmented.volume.segments.count, 2) << "the test needs a longer chain than the squeezed one";
}

// Wherever the squeeze's writes stop (write n fails and so does every
// later one, as on a medium that is gone; or write n alone fails), the
// bytes left are a sound volume holding every file whole.
TEST(Squeeze, AStopAtAnyWriteLosesNoFile)
{
    const std::vector<MemoryVolume (*)()> volumes = {
        scattered_volume,
        staging_volume,
        [] { return fragmented_volume(60); },
    };
    for (std::size_t v = 0; v < volumes.size(); ++v) {
        SCOPED_TRACE("volume " + std::to_string(v));
        EXPECT_GT(expect_no_loss_at_any_write(volumes[v]), 10u);
    }
}

// A stop asked before the k-th copy commits the copies made and leaves a
// sound volume; squeezing again finishes the job.  The committed directory
// lists entries by their place, so a file that moved ahead of others in a
// round keeps that order in the second squeeze.
TEST(Squeeze, StopBetweenFilesLeavesAPartlySqueezedVolume)
{
    const std::vector<TestEntry> entries = {free_area(2), data_file("A.A", 2, 1), free_area(1), data_file("B.B", 1, 2),
                                            free_area(1), data_file("C.C", 1, 3), data_file("D.D", 1, 4)};
    // Round 1 moves A.A and D.D (B.B and C.C wait for A.A's blocks), round 2
    // the other two.
    const char* listings[] = {
        "- 2@14\nA.A 2@16\n- 1@18\nB.B 1@19\n- 1@20\nC.C 1@21\nD.D 1@22\n",
        "A.A 2@14\n- 3@16\nB.B 1@19\n- 1@20\nC.C 1@21\nD.D 1@22\n",
        "A.A 2@14\n- 2@16\nD.D 1@18\nB.B 1@19\n- 1@20\nC.C 1@21\n- 1@22\n",
        "A.A 2@14\nB.B 1@16\n- 1@17\nD.D 1@18\n- 2@19\nC.C 1@21\n- 1@22\n",
    };
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("stop before copy " + std::to_string(k + 1));
        MemoryVolume memory = memory_volume(one_segment(entries));
        const std::map<std::string, Facts> before = files_in(memory);
        int asked = 0;
        std::vector<uint32_t> advanced;
        RtProgress progress;
        progress.stop = [&] { return asked++ == k; };
        progress.advance = [&](uint32_t done, uint32_t total) {
            EXPECT_EQ(total, 4u);
            advanced.push_back(done);
        };
        std::vector<std::string> named;
        progress.item = [&](std::string_view name) { named.emplace_back(name); };
        RtSqueezeReport report;
        RtError error;
        EXPECT_EQ(rt_squeeze_volume(memory.volume, progress, report, error), -1);
        EXPECT_EQ(error.code, kRtErrNone);
        EXPECT_TRUE(report.stopped);
        EXPECT_EQ(advanced.size(), static_cast<std::size_t>(k));
        // Each copy names its file first; A.A is the first to move.
        ASSERT_EQ(named.size(), static_cast<std::size_t>(k));
        if (k > 0) {
            EXPECT_EQ(named[0], "A.A");
        }
        EXPECT_EQ(memory.listing(), listings[k]);
        EXPECT_EQ(files_in(memory), before);
        expect_sound(memory);

        const std::vector<std::string> order = file_order(memory);
        squeezed(memory);
        EXPECT_EQ(files_in(memory), before);
        expect_compact(memory, order);
        EXPECT_NE(memory.listing().find("1@18\n- 4@19\n"), std::string::npos) << memory.listing();
    }
}

// On a directory of several segments a stop leaves the chain where the
// round's commit put it (the highest free slots); it loads, and a second
// squeeze renumbers it.
TEST(Squeeze, StopOnManySegmentsThenSqueezeAgain)
{
    for (const int k : {1, 7, 25}) {
        SCOPED_TRACE("stop before copy " + std::to_string(k + 1));
        MemoryVolume memory = scattered_volume();
        const std::map<std::string, Facts> before = files_in(memory);
        int asked = 0;
        RtProgress progress;
        progress.stop = [&] { return asked++ == k; };
        RtSqueezeReport report;
        RtError error;
        EXPECT_EQ(rt_squeeze_volume(memory.volume, progress, report, error), -1);
        EXPECT_TRUE(report.stopped);
        EXPECT_FALSE(report.moved.empty());
        EXPECT_EQ(files_in(memory), before);
        expect_sound(memory);

        const std::vector<std::string> order = file_order(memory);
        squeezed(memory);
        EXPECT_EQ(files_in(memory), before);
        expect_sound(memory);
        expect_compact(memory, order);
    }
}

// The device's writes and syncs in the order the squeeze makes them.
struct Recorded {
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
};

Recorded record(MemoryVolume& memory)
{
    Recorded recorded;
    const RtBlockDevice inner = memory.volume.device;
    const auto log = recorded.log;
    memory.volume.device.write = [inner, log](uint32_t first, uint32_t count, std::span<const uint8_t> in,
                                              RtError& error) {
        log->push_back("write " + std::to_string(first) + "+" + std::to_string(count));
        return rt_device_write(inner, first, count, in, error);
    };
    memory.volume.device.sync = [log](RtError&) {
        log->push_back("sync");
        return 0;
    };
    return recorded;
}

// One segment allotted, and a squeezed directory of more entries than its
// first block holds: no slot takes a second copy of the directory, so
// files move only into the free space in front of them, and the report
// says why.  With fewer entries the first block alone is the new directory.
TEST(Squeeze, WithoutRoomForASecondDirectoryFilesMoveInPlace)
{
    std::vector<TestEntry> few;
    for (int i = 0; i < 20; ++i) {
        few.push_back(free_area(2));
        few.push_back(data_file("F" + std::to_string(i) + ".X", 1, static_cast<uint8_t>(i)));
    }
    TestVolume fits = one_segment(few);
    fits.total = 1;
    MemoryVolume small = memory_volume(fits);
    const std::vector<std::string> order = file_order(small);
    EXPECT_EQ(squeezed(small).partial, "");
    expect_compact(small, order);

    std::vector<TestEntry> entries;
    for (int i = 0; i < 36; ++i) {
        entries.push_back(free_area(2));
        entries.push_back(data_file("F" + std::to_string(i) + ".X", 1, static_cast<uint8_t>(i)));
    }
    TestVolume description = one_segment(entries);
    description.total = 1;
    MemoryVolume memory = memory_volume(description);
    const std::map<std::string, Facts> before = files_in(memory);
    const Recorded recorded = record(memory);
    const RtSqueezeReport report = squeezed(memory);
    // Each directory write comes after a sync and is followed by one, as
    // the next copy may go into the blocks it freed.
    const std::vector<std::string>& log = *recorded.log;
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i] != "write 6+1" && log[i] != "write 7+1")
            continue;
        ASSERT_GT(i, 0u);
        EXPECT_EQ(log[i - 1], "sync") << i;
        ASSERT_LT(i + 1, log.size());
        EXPECT_EQ(log[i + 1], "sync") << i;
    }
    EXPECT_EQ(report.partial,
              "the directory has 0 free segments of 1, too few for the copies of it that moving files needs: files "
              "moved only into free space right in front of them");
    EXPECT_FALSE(report.moved.empty());
    EXPECT_EQ(files_in(memory), before);
    expect_sound(memory);
}

// The volumes the system itself wrote squeeze to sound volumes with the
// same files and one free area, at the end.
TEST(Squeeze, ReferenceVolumesEndWithOneFreeArea)
{
    for (const char* name : {"rl01_init.dsk", "rx50_ref.dsk"}) {
        SCOPED_TRACE(name);
        MemoryVolume memory = memory_volume(reference_volume(name));
        const std::map<std::string, Facts> before = files_in(memory);
        const std::vector<std::string> order = file_order(memory);
        squeezed(memory);
        EXPECT_EQ(files_in(memory), before);
        expect_sound(memory);
        expect_compact(memory, order);
        const VolumeCheck check = memory.checked();
        ASSERT_FALSE(check.entries.empty());
        EXPECT_EQ(std::count_if(check.entries.begin(), check.entries.end(), plain_empty), 1);
        EXPECT_TRUE(plain_empty(check.entries.back()));
    }
}

TEST(Squeeze, DataIsSyncedBeforeTheDirectoryPointsAtIt)
{
    MemoryVolume small = memory_volume(one_segment({free_area(2), data_file("A.A", 2, 1), free_area(1)}));
    const Recorded small_log = record(small);
    squeezed(small);
    EXPECT_EQ(*small_log.log, (std::vector<std::string>{"write 14+2", "sync", "write 6+1", "sync"}));

    // On a larger volume: whatever is written, block 6 comes only after a
    // sync, and a sync follows it before anything else is written.
    MemoryVolume large = scattered_volume();
    const Recorded large_log = record(large);
    squeezed(large);
    const std::vector<std::string>& log = *large_log.log;
    ASSERT_FALSE(log.empty());
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i] != "write 6+1")
            continue;
        ASSERT_GT(i, 0u);
        EXPECT_EQ(log[i - 1], "sync") << i;
        ASSERT_LT(i + 1, log.size());
        EXPECT_EQ(log[i + 1], "sync") << i;
    }
    EXPECT_GE(std::count(log.begin(), log.end(), "write 7+1"), 1) << "segment 1 reaches block 7 in the end";
}

}  // namespace
