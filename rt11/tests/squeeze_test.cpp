// Squeezing volumes with the engine alone: files move down into the free
// space in front of them, files of type BAD and their free space stay,
// every file keeps its bytes, name, date and protection, and a squeeze
// stopped anywhere (a failed write, a stop between files) leaves a sound
// volume with every file whole.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "rt11/rt_check.h"
#include "rt11/rt_delete.h"
#include "rt11/rt_segments.h"
#include "rt11/rt_squeeze.h"
#include "rt11/tests/reference_volumes.h"
#include "rt11/tests/upkeep_fixture.h"

namespace {

TestEntry with_data(TestEntry entry, uint8_t seed)
{
    entry.data.resize(entry.length * 512u);
    for (std::size_t i = 0; i < entry.data.size(); ++i)
        entry.data[i] = static_cast<uint8_t>(seed + i / 512 * 7 + i % 13);
    return entry;
}

TestEntry data_file(const std::string& name, uint16_t length, uint8_t seed)
{
    return with_data(file(name, length, static_cast<uint16_t>(0x1000 + seed)), seed);
}

// What a file is to its user: bytes, date, protection.
using Facts = std::tuple<std::vector<uint8_t>, uint16_t, bool>;

std::map<std::string, Facts> files_in(const std::vector<uint8_t>& image, uint32_t blocks)
{
    std::map<std::string, Facts> files;
    const VolumeCheck check = check_volume(image, blocks);
    EXPECT_EQ(check.problem, "");
    for (const CheckedEntry& entry : check.entries)
        if (entry.file)
            files[entry.name] = Facts{image_blocks(image, entry.start, entry.length), entry.date, entry.is_protected};
    return files;
}

std::map<std::string, Facts> files_in(const MemoryVolume& memory)
{
    return files_in(*memory.bytes, memory.blocks);
}

// The volume read afresh from its bytes: it loads, and the engine's own
// check finds no error.
void expect_sound(const MemoryVolume& memory)
{
    EXPECT_EQ(memory.checked().problem, "");
    MemoryVolume again = unloaded_volume(*memory.bytes);
    RtError error;
    EXPECT_EQ(rt_read_segments(again.volume, error), 0) << rt_error_text(error);
    RtCheckReport report;
    ASSERT_EQ(rt_check_volume(again.volume, report, error), 0);
    for (const RtFinding& finding : report.findings)
        EXPECT_NE(finding.level, RtCheckLevel::error) << rt_finding_text(finding);
}

RtSqueezeReport squeezed(MemoryVolume& memory, const RtProgress& progress = {})
{
    RtSqueezeReport report;
    RtError error;
    EXPECT_EQ(rt_squeeze_volume(memory.volume, progress, report, error, 3), 0) << rt_error_text(error);
    return report;
}

std::string stayed_text(const RtSqueezeReport& report)
{
    std::string text;
    for (const RtSqueezeNote& note : report.stayed)
        if (note.why != "already in place")
            text += note.name + ": " + note.why + "\n";
    return text;
}

// Segment 1 of a four-segment directory starts its data at block 14.
TEST(Squeeze, FilesMoveDownAndFreeSpaceGathersAtTheEnd)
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
        {"a tentative entry keeps its blocks",
         {free_area(2), data_file("A.A", 1, 1), tentative("T.T", 2), free_area(1), data_file("B.B", 1, 2)},
         "A.A 1@14\n- 2@15\n- 2@17\nB.B 1@19\n- 1@20\n", ""},
        {"a file longer than the free space in front stays",
         {data_file("A.A", 1, 1), free_area(2), data_file("L.L", 5, 6), free_area(3)},
         "A.A 1@14\n- 2@15\nL.L 5@17\n- 3@22\n",
         "L.L: the free area in front of it (2 blocks) is shorter than the file: the copy would overwrite its only "
         "one\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryVolume memory = memory_volume(one_segment(c.entries));
        const std::map<std::string, Facts> before = files_in(memory);
        const RtSqueezeReport report = squeezed(memory);
        EXPECT_EQ(memory.listing(), c.listing);
        EXPECT_EQ(stayed_text(report), c.stayed);
        EXPECT_EQ(files_in(memory), before);
        expect_sound(memory);
    }
}

// A file moves only into free space of its own directory block: across
// the middle of a segment, or from the end of one segment to the start of
// the next, the move would take two writes.
TEST(Squeeze, MovesThatTakeTwoDirectoryWritesAreNotMade)
{
    std::vector<TestEntry> first;
    for (int i = 0; i < 34; ++i)
        first.push_back(data_file("F" + std::to_string(i) + ".X", 1, static_cast<uint8_t>(i)));
    // Entry 35 straddles the middle of the segment.
    first.push_back(free_area(2));
    first.push_back(data_file("M.X", 1, 40));
    first.push_back(free_area(2));
    TestVolume description;
    description.segments = {segment(first), segment({data_file("N.X", 1, 41), free_area(1)})};
    MemoryVolume memory = memory_volume(description);
    const std::map<std::string, Facts> before = files_in(memory);
    const RtSqueezeReport report = squeezed(memory);
    EXPECT_EQ(stayed_text(report),
              "M.X: its entry and the free area's in front lie in both blocks of a directory segment: no single "
              "write moves it\n"
              "N.X: the free area in front of it ends the directory segment before: no single write moves it\n");
    EXPECT_EQ(files_in(memory), before);
    expect_sound(memory);
}

// A volume made fragmented by the engine itself: files added, every third
// one deleted, into a directory of several segments.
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

TEST(Squeeze, EngineMadeFragmentedVolumeStaysSoundWithEveryFile)
{
    MemoryVolume memory = fragmented_volume(120);
    ASSERT_GT(memory.volume.segments.count, 1);
    const std::map<std::string, Facts> before = files_in(memory);
    const RtSqueezeReport report = squeezed(memory);
    EXPECT_FALSE(report.moved.empty());
    EXPECT_EQ(report.moved.size() + report.stayed.size(), before.size());
    EXPECT_EQ(files_in(memory), before);
    expect_sound(memory);
    for (const RtSqueezeNote& note : report.moved)
        EXPECT_LT(note.to, note.from) << note.name;
}

// Wherever the squeeze's writes stop (write n fails and so does every
// later one, as on a medium that is gone), the bytes left are a sound
// volume holding every file whole.
TEST(Squeeze, AStopAtAnyWriteLosesNoFile)
{
    const std::vector<MemoryVolume (*)()> volumes = {
        [] {
            return memory_volume(one_segment({free_area(2), data_file("A.A", 2, 1), free_area(1), data_file("B.B", 1, 2),
                                              free_area(1), data_file("C.C", 3, 3), data_file("X.BAD", 1, 4),
                                              free_area(2), data_file("D.D", 1, 5)}));
        },
        [] { return fragmented_volume(60); },
    };
    for (std::size_t v = 0; v < volumes.size(); ++v) {
        uint32_t total = 0;
        for (uint32_t failing = 1;; ++failing) {
            SCOPED_TRACE("volume " + std::to_string(v) + ", write " + std::to_string(failing));
            MemoryVolume memory = volumes[v]();
            const std::map<std::string, Facts> before = files_in(memory);
            memory.failing.plan->fail_write = memory.writes() + failing;
            RtSqueezeReport report;
            RtError error;
            const int result = rt_squeeze_volume(memory.volume, {}, report, error, 1);
            EXPECT_EQ(files_in(memory), before);
            expect_sound(memory);
            if (result == 0) {
                total = failing;
                break;
            }
            EXPECT_EQ(error.code, kRtErrWrite);
        }
        EXPECT_GT(total, 5u);
    }
}

// A stop asked after k files leaves the first k squeezed and the rest as
// they were.
TEST(Squeeze, StopBetweenFilesLeavesAPartlySqueezedVolume)
{
    const std::vector<TestEntry> entries = {free_area(2), data_file("A.A", 2, 1), free_area(1), data_file("B.B", 1, 2),
                                            free_area(1), data_file("C.C", 1, 3), data_file("D.D", 1, 4)};
    const char* listings[] = {
        "- 2@14\nA.A 2@16\n- 1@18\nB.B 1@19\n- 1@20\nC.C 1@21\nD.D 1@22\n",
        "A.A 2@14\n- 2@16\n- 1@18\nB.B 1@19\n- 1@20\nC.C 1@21\nD.D 1@22\n",
        "A.A 2@14\n- 0@16\nB.B 1@16\n- 3@17\n- 1@20\nC.C 1@21\nD.D 1@22\n",
    };
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("stop after " + std::to_string(k) + " files");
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
        RtSqueezeReport report;
        RtError error;
        EXPECT_EQ(rt_squeeze_volume(memory.volume, progress, report, error), -1);
        EXPECT_EQ(error.code, kRtErrNone);
        EXPECT_TRUE(report.stopped);
        EXPECT_EQ(advanced.size(), static_cast<std::size_t>(k));
        EXPECT_EQ(memory.listing(), listings[k]);
        EXPECT_EQ(files_in(memory), before);
        expect_sound(memory);
    }
}

// The volumes the system itself wrote squeeze to sound volumes with the
// same files.
TEST(Squeeze, ReferenceVolumesStaySound)
{
    for (const char* name : {"rl01_init.dsk", "rx50_ref.dsk"}) {
        SCOPED_TRACE(name);
        MemoryVolume memory = memory_volume(reference_volume(name));
        const std::map<std::string, Facts> before = files_in(memory);
        squeezed(memory);
        EXPECT_EQ(files_in(memory), before);
        expect_sound(memory);
    }
}

}  // namespace
