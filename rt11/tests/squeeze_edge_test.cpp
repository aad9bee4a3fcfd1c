// Squeezes of volumes at the edges of the format and of the devices: a
// directory whose segments do not follow each other in block order, entries
// with extra words, files of no blocks beside files of type BAD, segment 1
// exactly full, one or 31 segments allotted, a chain left in high slots, a
// failing sync, writes that reach the medium out of order between syncs,
// and a logical disk inside a larger device.  Whatever happens, every file
// keeps its bytes and the volume stays sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "rt11/le_words.h"
#include "rt11/rt_segments.h"
#include "rt11/rt_walker.h"
#include "rt11/window_device.h"
#include "rt11/tests/squeeze_fixture.h"

namespace {

// The files as the engine itself places them (each segment counting from
// its own header), and where the directory ends.
struct EngineView {
    std::map<std::string, std::vector<uint8_t>> files;
    uint32_t end = 0;
};

EngineView engine_view(const std::vector<uint8_t>& image)
{
    EngineView view;
    MemoryVolume memory = unloaded_volume(image);
    RtError error;
    EXPECT_EQ(rt_read_segments(memory.volume, error), 0) << rt_error_text(error);
    rt_walk_restart(memory.volume);
    RtEntryView entry;
    while (rt_next_entry(memory.volume, entry, error) == 1) {
        view.end = std::max<uint32_t>(view.end, entry.start + entry.length);
        if (entry.name_words[0] != 0)
            view.files[entry.name + "." + entry.extension] = image_blocks(image, entry.start, entry.length);
    }
    return view;
}

// The chain's data runs out of block order: segment 2 describes blocks
// below segment 1's, or segment 3 the blocks between segments 1 and 2.
// The engine reads each segment from its header's first block; a squeeze
// must not shift a file onto another's blocks nor drop any from the
// volume.
TEST(SqueezeEdge, SegmentsOutOfBlockOrderKeepEveryFile)
{
    TestSegment low = segment({data_file("B.B", 6, 2), free_area(4), data_file("C.C", 3, 3), free_area(3)});
    low.first_block = 14;
    TestSegment high = segment({data_file("A.A", 10, 1), free_area(2)});
    high.first_block = 30;
    TestVolume below;
    below.segments = {high, low};

    TestSegment first = segment({data_file("A.A", 2, 1), free_area(3)});
    TestSegment last = segment({data_file("B.B", 3, 2), free_area(2)});
    last.first_block = 30;
    TestSegment middle = segment({data_file("C.C", 4, 3), free_area(7)});
    middle.first_block = 19;
    TestVolume swapped;
    swapped.segments = {first, last, middle};

    for (const TestVolume* description : {&below, &swapped}) {
        SCOPED_TRACE(description == &below ? "segment 2 below segment 1" : "segments 2 and 3 swapped");
        MemoryVolume memory = unloaded_volume(build_volume_image(*description));
        RtError error;
        ASSERT_EQ(rt_read_segments(memory.volume, error), 0);
        const EngineView before = engine_view(*memory.bytes);
        ASSERT_EQ(before.files.size(), 3u);
        RtSqueezeReport report;
        const int result = rt_squeeze_volume(memory.volume, {}, report, error);
        EXPECT_TRUE(result == 0 || error.code == kRtErrDirectory) << rt_error_text(error);
        const EngineView after = engine_view(*memory.bytes);
        EXPECT_EQ(after.files, before.files);
        EXPECT_EQ(after.end, before.end);
    }
}

// Extra words after each entry's seven.
TestEntry with_extra(TestEntry entry, uint16_t seed)
{
    entry.extra = {static_cast<uint16_t>(0xA000 + seed), static_cast<uint16_t>(0xB000 + seed)};
    return entry;
}

// Files and their extra words, as the loaded directory holds them.
std::map<std::string, std::vector<uint16_t>> extra_words(const std::vector<uint8_t>& image)
{
    std::map<std::string, std::vector<uint16_t>> words;
    MemoryVolume memory = unloaded_volume(image);
    RtError error;
    EXPECT_EQ(rt_read_segments(memory.volume, error), 0) << rt_error_text(error);
    rt_walk_restart(memory.volume);
    RtEntryView view;
    while (rt_next_entry(memory.volume, view, error) == 1) {
        if (view.name_words[0] == 0)
            continue;
        const RtSegment* segment = rt_loaded_segment(memory.volume, view.segment);
        const std::size_t offset = rt_entry_offset(view.position - 1u, segment->entry_words);
        std::vector<uint16_t>& extra = words[view.name + "." + view.extension];
        for (std::size_t word = kEntFixedWords; word < segment->entry_words; ++word)
            extra.push_back(le_get16(segment->buffer, offset + word * 2));
    }
    return words;
}

// Entries of nine words over two segments, every file with extra words.
MemoryVolume extra_words_volume()
{
    std::vector<TestEntry> parts[2];
    for (int i = 0; i < 40; ++i) {
        std::vector<TestEntry>& part = parts[i / 24];
        part.push_back(with_extra(free_area(static_cast<uint16_t>(1 + i % 2)), static_cast<uint16_t>(0x100 + i)));
        part.push_back(with_extra(data_file("E" + std::to_string(i) + ".X", 1, static_cast<uint8_t>(i)),
                                  static_cast<uint16_t>(i)));
    }
    TestVolume description;
    description.extra_bytes = 4;
    description.segments = {segment(parts[0]), segment(parts[1])};
    return memory_volume(description);
}

// The same in one segment allotted, too full for a second copy: squeezed
// in place.
MemoryVolume extra_words_in_place()
{
    std::vector<TestEntry> entries;
    for (int i = 0; i < 28; ++i) {
        entries.push_back(with_extra(free_area(2), static_cast<uint16_t>(0x100 + i)));
        entries.push_back(with_extra(data_file("E" + std::to_string(i) + ".X", 1, static_cast<uint8_t>(i)),
                                     static_cast<uint16_t>(i)));
    }
    TestVolume description = one_segment(entries);
    description.total = 1;
    description.extra_bytes = 4;
    return memory_volume(description);
}

TEST(SqueezeEdge, ExtraWordsGoWithTheirEntries)
{
    for (MemoryVolume (*make)() : {extra_words_volume, extra_words_in_place}) {
        MemoryVolume memory = make();
        SCOPED_TRACE(memory.volume.segments.count);
        const std::map<std::string, Facts> before = files_in(memory);
        const auto extra_before = extra_words(*memory.bytes);
        ASSERT_EQ(extra_before.size(), before.size());
        const RtSqueezeReport report = squeezed(memory);
        EXPECT_FALSE(report.moved.empty());
        EXPECT_EQ(files_in(memory), before);
        EXPECT_EQ(extra_words(*memory.bytes), extra_before);
        expect_sound(memory);
    }
}

// Files of no blocks in front of, behind and between others, beside a
// file of type BAD; and a file of type BAD of no blocks.
MemoryVolume empty_files_volume()
{
    return memory_volume(one_segment({free_area(2), data_file("Z0.X", 0, 1), data_file("A.A", 3, 2),
                                      data_file("Z1.X", 0, 3), free_area(1), data_file("Z2.X", 0, 4),
                                      data_file("X.BAD", 1, 5), data_file("Z3.X", 0, 6), free_area(2),
                                      data_file("B.B", 2, 7), free_area(4), data_file("Z4.X", 0, 8),
                                      free_area(1)}));
}

MemoryVolume empty_bad_volume()
{
    return memory_volume(one_segment({free_area(2), data_file("A.A", 1, 1), free_area(2), data_file("Q.BAD", 0, 2),
                                      free_area(1), data_file("B.B", 2, 3), free_area(3), data_file("C.C", 1, 4)}));
}

// `files` files of one block, each behind a free block, in one segment of
// the `total` allotted.
MemoryVolume holes_volume(int files, uint16_t total)
{
    std::vector<TestEntry> entries;
    for (int i = 0; i < files; ++i) {
        entries.push_back(free_area(1));
        entries.push_back(data_file("F" + std::to_string(i) + ".X", 1, static_cast<uint8_t>(i)));
    }
    TestVolume description = one_segment(entries);
    description.total = total;
    return memory_volume(description);
}

// 34 files and their end fill segment 1's first block exactly, but a
// partly squeezed directory has more entries and no slot to go to: squeezed
// in place; 35 need its second block, which the committed one (70 entries)
// already uses; 36 files and 36 holes fill a whole segment, with one slot
// free, too few for the copies of two rounds.
MemoryVolume first_block_full() { return holes_volume(34, 1); }
MemoryVolume first_block_over() { return holes_volume(35, 1); }
MemoryVolume segment_full() { return holes_volume(36, 2); }

// 31 segments allotted, the chain in slots 1 and 30 (as a stopped squeeze
// leaves it).
MemoryVolume high_slots_volume()
{
    std::vector<TestEntry> parts[2];
    for (int i = 0; i < 50; ++i) {
        std::vector<TestEntry>& part = parts[i / 30];
        part.push_back(free_area(static_cast<uint16_t>(1 + i % 3)));
        part.push_back(data_file("H" + std::to_string(i) + ".X", static_cast<uint16_t>(1 + i % 2),
                                 static_cast<uint8_t>(i)));
    }
    TestVolume description;
    description.total = 31;
    description.segments = {segment(parts[0]), segment_at(30, parts[1])};
    return memory_volume(description);
}

struct EdgeVolume {
    const char* what;
    MemoryVolume (*make)();
    bool in_place;  // no room for a second directory
};

const EdgeVolume kEdgeVolumes[] = {
    {"extra words", extra_words_volume, false},
    {"extra words, in place", extra_words_in_place, true},
    {"files of no blocks", empty_files_volume, false},
    {"a BAD file of no blocks", empty_bad_volume, false},
    {"segment 1's first block full", first_block_full, true},
    {"one entry past segment 1's first block", first_block_over, true},
    {"a whole segment", segment_full, true},
    {"a chain in high slots of 31", high_slots_volume, false},
};

TEST(SqueezeEdge, EdgeVolumesSqueezeWhole)
{
    for (const EdgeVolume& edge : kEdgeVolumes) {
        SCOPED_TRACE(edge.what);
        MemoryVolume memory = edge.make();
        const std::map<std::string, Facts> before = files_in(memory);
        const RtSqueezeReport report = squeezed(memory);
        EXPECT_EQ(report.partial.empty(), !edge.in_place) << report.partial;
        EXPECT_EQ(files_in(memory), before);
        expect_sound(memory);
        // Squeezed fully, the free space is one area at the end but for
        // the areas kept in front of BAD files.
        const VolumeCheck check = memory.checked();
        if (edge.in_place || check.entries.empty())
            continue;
        for (std::size_t i = 0; i + 1 < check.entries.size(); ++i) {
            if (!check.entries[i].file && check.entries[i].length > 0) {
                EXPECT_NE(check.entries[i + 1].name.find(".BAD"), std::string::npos) << i;
            }
        }
    }
}

TEST(SqueezeEdge, EdgeVolumesLoseNoFileAtAnyWrite)
{
    for (const EdgeVolume& edge : kEdgeVolumes) {
        SCOPED_TRACE(edge.what);
        EXPECT_GT(expect_no_loss_at_any_write(edge.make), 1u);
    }
}

// The device's writes (with their bytes) and syncs, in order.
struct Event {
    bool sync = false;
    uint32_t block = 0;
    std::vector<uint8_t> bytes;
};

std::shared_ptr<std::vector<Event>> record_events(MemoryVolume& memory)
{
    const auto events = std::make_shared<std::vector<Event>>();
    const RtBlockDevice inner = memory.volume.device;
    memory.volume.device.write = [inner, events](uint32_t first, uint32_t count, std::span<const uint8_t> in,
                                                 RtError& error) {
        for (uint32_t i = 0; i < count; ++i)
            events->push_back(Event{false, first + i,
                                    std::vector<uint8_t>(in.begin() + i * 512, in.begin() + (i + 1) * 512)});
        return rt_device_write(inner, first, count, in, error);
    };
    memory.volume.device.sync = [events](RtError&) {
        events->push_back(Event{true, 0, {}});
        return 0;
    };
    return events;
}

void put(std::vector<uint8_t>& image, const Event& event)
{
    std::copy(event.bytes.begin(), event.bytes.end(), image.begin() + event.block * 512);
}

// A device that caches writes may put those between two syncs on the
// medium in any order: whichever one of them reaches it alone, or which
// one alone fails to, the medium is a sound volume with every file whole.
TEST(SqueezeEdge, WritesBetweenSyncsMayLandInAnyOrder)
{
    for (const EdgeVolume& edge : kEdgeVolumes) {
        SCOPED_TRACE(edge.what);
        MemoryVolume memory = edge.make();
        const std::vector<uint8_t> original = *memory.bytes;
        const std::map<std::string, Facts> before = files_in(memory);
        const auto events = record_events(memory);
        squeezed(memory);
        std::vector<uint8_t> synced = original;
        std::size_t from = 0;
        for (std::size_t i = 0; i <= events->size(); ++i) {
            if (i < events->size() && !(*events)[i].sync)
                continue;
            for (std::size_t j = from; j < i; ++j) {
                SCOPED_TRACE("write " + std::to_string(j));
                std::vector<uint8_t> alone = synced;
                put(alone, (*events)[j]);
                EXPECT_EQ(files_in(alone, memory.blocks), before);
                std::vector<uint8_t> without = synced;
                for (std::size_t k = from; k < i; ++k)
                    if (k != j)
                        put(without, (*events)[k]);
                EXPECT_EQ(files_in(without, memory.blocks), before);
                if (::testing::Test::HasFailure())
                    return;
            }
            for (std::size_t j = from; j < i; ++j)
                put(synced, (*events)[j]);
            from = i + 1;
        }
        EXPECT_EQ(synced, *memory.bytes);
    }
}

// A sync that fails ends the squeeze at once: nothing is written after it
// (the writes before it may not be on the medium), and the volume is sound.
TEST(SqueezeEdge, AFailedSyncEndsTheSqueeze)
{
    for (const EdgeVolume& edge : kEdgeVolumes) {
        SCOPED_TRACE(edge.what);
        for (uint32_t failing = 1;; ++failing) {
            SCOPED_TRACE("sync " + std::to_string(failing));
            MemoryVolume memory = edge.make();
            const std::map<std::string, Facts> before = files_in(memory);
            const RtBlockDevice inner = memory.volume.device;
            const auto syncs = std::make_shared<uint32_t>(0);
            const auto after_failure = std::make_shared<uint32_t>(0);
            memory.volume.device.write = [inner, syncs, after_failure, failing](
                                             uint32_t first, uint32_t count, std::span<const uint8_t> in,
                                             RtError& error) {
                if (*syncs >= failing)
                    ++*after_failure;
                return rt_device_write(inner, first, count, in, error);
            };
            memory.volume.device.sync = [syncs, failing](RtError&) { return ++*syncs == failing ? -1 : 0; };
            RtSqueezeReport report;
            RtError error;
            const int result = rt_squeeze_volume(memory.volume, {}, report, error, 2);
            EXPECT_EQ(*after_failure, 0u);
            EXPECT_EQ(files_in(memory), before);
            expect_sound(memory);
            if (*syncs < failing) {
                EXPECT_EQ(result, 0);
                break;
            }
            EXPECT_EQ(result, -1);
            EXPECT_EQ(error.code, kRtErrWrite);
            if (HasFailure())
                return;
        }
    }
}

// A logical disk: a volume in a window of a larger device, its directory
// reaching less far than the window.  Only the window's blocks up to the
// directory's end change; the device's syncs are the window's.
TEST(SqueezeEdge, ALogicalDiskSqueezesInsideItsWindow)
{
    TestVolume description = one_segment({free_area(3), data_file("A.A", 2, 1), free_area(2), data_file("X.BAD", 1, 2),
                                          data_file("B.B", 2, 3), free_area(5), data_file("C.C", 3, 4), free_area(8)});
    const uint32_t directory_end = 14 + 3 + 2 + 2 + 1 + 2 + 5 + 3 + 8;
    const uint32_t window_blocks = directory_end + 10;
    description.image_blocks = window_blocks;
    const std::vector<uint8_t> inner = build_volume_image(description);
    const uint32_t offset = 50;
    const auto outer = std::make_shared<std::vector<uint8_t>>((offset + window_blocks + 30) * 512u);
    for (std::size_t i = 0; i < outer->size(); ++i)
        (*outer)[i] = static_cast<uint8_t>(i * 31 / 7);
    std::copy(inner.begin(), inner.begin() + directory_end * 512, outer->begin() + offset * 512);
    const std::vector<uint8_t> outer_before = *outer;
    const std::map<std::string, Facts> before = files_in(inner, window_blocks);

    RtBlockDevice device = memory_device(outer);
    const auto syncs = std::make_shared<int>(0);
    device.sync = [syncs](RtError&) {
        ++*syncs;
        return 0;
    };
    RtVolume volume;
    volume.device = rt_window_device(device, offset, window_blocks);
    RtError error;
    ASSERT_EQ(rt_read_segments(volume, error), 0) << rt_error_text(error);
    RtSqueezeReport report;
    ASSERT_EQ(rt_squeeze_volume(volume, {}, report, error), 0) << rt_error_text(error);
    EXPECT_FALSE(report.moved.empty());
    EXPECT_GE(*syncs, 2);

    const auto at = [](uint32_t block) { return static_cast<std::ptrdiff_t>(block) * 512; };
    EXPECT_TRUE(std::equal(outer->begin(), outer->begin() + at(offset), outer_before.begin()));
    EXPECT_TRUE(std::equal(outer->begin() + at(offset + directory_end), outer->end(),
                           outer_before.begin() + at(offset + directory_end)));
    const std::vector<uint8_t> squeezed_inner(outer->begin() + at(offset),
                                              outer->begin() + at(offset + window_blocks));
    EXPECT_EQ(files_in(squeezed_inner, window_blocks), before);
    expect_sound(squeezed_inner);
}

}  // namespace
