// The directory index answers what a walk over the loaded directory
// answers - the first file of a name, the free areas in order - while the
// directory changes under it: adds that split segments, deletes that join
// areas, reloads, and bytes changed by hand in a loaded segment.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "rt11/rad50.h"
#include "rt11/rt11_format.h"
#include "rt11/rt_allocation.h"
#include "rt11/rt_delete.h"
#include "rt11/rt_directory_index.h"
#include "rt11/rt_file_ref.h"
#include "rt11/rt_initialize.h"
#include "rt11/rt_segments.h"
#include "rt11/rt_walker.h"
#include "rt11/tests/failing_device.h"
#include "rt11/tests/test_volumes.h"

namespace {

// Size of the random test's volume in 512-byte blocks: it sizes the byte buffer, rt_initialize and
// the add rules alike.
constexpr uint16_t kBlocks = 3000;

// One answer to a lookup. result is 1 when a file is found and 0 when not, and entry is 0-based
// within its segment. A default Found is the answer for a missing name, and the defaulted == makes
// every field count.
struct Found {
    int result = 0;
    uint16_t segment = 0;
    uint16_t entry = 0;
    bool is_protected = false;
    bool operator==(const Found&) const = default;
};

// What a walk finds: for each name and extension, unpacked, the first
// file that has them.
std::map<std::string, Found> walked_names(RtVolume& volume)
{
    // try_emplace keeps the first entry of each name, so a later file with the same name and
    // extension never replaces it. Position is 1-based in the walk, so entry is position - 1.
    std::map<std::string, Found> first;
    // The walk's place is kept in the volume, so each walk starts with a restart.
    rt_walk_restart(volume);
    RtEntryView view{};
    RtError error;
    while (rt_next_entry(volume, view, error))
        if (view.name_words[0] != 0)
            first.try_emplace(view.name + "." + view.extension,
                              Found{1, view.segment, static_cast<uint16_t>(view.position - 1), view.is_protected});
    return first;
}

Found walked_find(RtVolume& volume, const std::string& name, const std::string& extension)
{
    // The whole walk is redone for each lookup; it is only used for the few odd names.
    const std::map<std::string, Found> first = walked_names(volume);
    const auto found = first.find(name + "." + extension);
    return found == first.end() ? Found{} : found->second;
}

std::vector<RtFreeArea> walked_free_areas(RtVolume& volume)
{
    std::vector<RtFreeArea> areas;
    rt_walk_restart(volume);
    RtEntryView view{};
    RtError error;
    // The raw walk yields the entries that rt_next_entry skips; those whose first name word is
    // zero become areas with end = start + length, e.g. start 100 and length 2 give [100, 102).
    while (rt_next_entry_raw(volume, view, error))
        if (view.name_words[0] == 0)
            areas.push_back(RtFreeArea{view.start, static_cast<uint16_t>(view.start + view.length), view.segment,
                                       view.position});
    return areas;
}

// Areas are compared pairwise in order, so the index must list them in the walk's order with the
// same segment and position.
bool same_areas(const std::vector<RtFreeArea>& a, const std::vector<RtFreeArea>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].start != b[i].start || a[i].end != b[i].end || a[i].segment != b[i].segment ||
            a[i].position != b[i].position)
            return false;
    return true;
}

// A missing name is compared with Found{}, so a miss must return 0 and also leave segment, entry
// and protection at zero.
Found indexed_find(RtVolume& volume, const std::string& name, const std::string& extension)
{
    Found found;
    found.result = rt_find_file(volume, name, extension, found.segment, found.entry, found.is_protected);
    return found;
}

std::string random_name(std::mt19937& random, int pool)
{
    // Names F0..F(pool-1) with extensions D0..D2: a pool of 120 gives 360 names, so adds keep
    // hitting names already there.
    return "F" + std::to_string(random() % static_cast<unsigned>(pool)) + ".D" + std::to_string(random() % 3);
}

// Every name of the pool, and a few that no entry can hold, give the same
// answer both ways; so do the free areas.
void expect_index_agrees(RtVolume& volume, int pool, const char* when)
{
    // The trace labels any failure with the step it happened after.
    SCOPED_TRACE(when);
    const std::map<std::string, Found> first = walked_names(volume);
    // ASSERT stops at the first name that disagrees, so one bad step does not flood the output.
    for (int i = 0; i < pool; ++i)
        for (int e = 0; e < 3; ++e) {
            const std::string name = "F" + std::to_string(i);
            const std::string extension = "D" + std::to_string(e);
            const auto walked = first.find(name + "." + extension);
            ASSERT_EQ(indexed_find(volume, name, extension), walked == first.end() ? Found{} : walked->second)
                << name << "." << extension;
        }
    // Lower case, too long, a character outside the name set, and empty: the index only has to
    // give what the walk gives for them.
    for (const char* odd : {"f1", "TOOLONGNAME", "A%B", ""})
        EXPECT_EQ(indexed_find(volume, odd, "D0"), walked_find(volume, odd, "D0")) << odd;
    EXPECT_TRUE(same_areas(rt_index_free_areas(volume), walked_free_areas(volume)));
}

TEST(DirectoryIndex, AgreesWithTheWalkThroughAddsDeletesAndReloads)
{
    // kBlocks blocks of zeros: 3000 * 512 = 1,536,000 bytes.
    auto bytes = std::make_shared<std::vector<uint8_t>>(std::size_t{kBlocks} * 512, 0);
    RtVolume volume;
    volume.device = memory_device(bytes);
    RtError error;
    RtInitOptions options;
    options.segments = 8;
    ASSERT_EQ(rt_initialize(volume, kBlocks, error, options), 0);
    // The directory is loaded before the first lookup.
    ASSERT_EQ(rt_read_segments(volume, error), 0);

    // A fixed seed makes every run take the same 600 steps.
    std::mt19937 random(20261213);
    constexpr int kPool = 120;
    for (int step = 0; step < 600; ++step) {
        // Two values in three add a file; the third deletes one.
        if (random() % 3 != 0) {
            const auto data = std::make_shared<const std::vector<uint8_t>>(
                patterned_bytes(static_cast<std::size_t>(random() % 3000), static_cast<uint8_t>(step)));
            RtAddRules rules;
            rules.volume_blocks = kBlocks;
            // An add may replace an unprotected file of the same name. Its result is not checked:
            // a refused or full add still has to leave the index agreeing with the walk.
            rules.may_replace = [](bool is_protected) { return !is_protected; };
            rt_add_file(volume, memory_new_file(random_name(random, kPool), data), rules, {}, error);
        } else {
            // The file to delete is picked from a fresh walk; with no files, the step does
            // nothing.
            rt_walk_restart(volume);
            std::vector<RtEntryView> files;
            RtEntryView view{};
            while (rt_next_entry(volume, view, error))
                if (view.name_words[0] != 0)
                    files.push_back(view);
            if (!files.empty())
                rt_delete_file(volume, rt_file_ref(files[random() % files.size()]), error);
        }
        // At steps 0, 50, ..., 550 the segments are read again from the device, so the index is
        // also checked right after a reload.
        if (step % 50 == 0) {
            ASSERT_EQ(rt_read_segments(volume, error), 0);
        }
        expect_index_agrees(volume, kPool, ("step " + std::to_string(step)).c_str());
    }
    // More than one segment shows the adds took the splitting path.
    EXPECT_GT(volume.segments.count, 1) << "the adds should have split segments";
}

TEST(DirectoryIndex, FollowsBytesChangedInALoadedSegment)
{
    RtVolume volume;
    // A 400-block image holding FIRST.TXT (700 bytes) and then SECOND.TXT (100 bytes).
    volume.device = memory_device(std::make_shared<std::vector<uint8_t>>(engine_volume(
        400, {{"FIRST.TXT", patterned_bytes(700, 1)}, {"SECOND.TXT", patterned_bytes(100, 2)}})));
    RtError error;
    ASSERT_EQ(rt_read_segments(volume, error), 0);
    uint16_t segment = 0;
    uint16_t entry = 0;
    bool is_protected = false;
    ASSERT_EQ(rt_find_file(volume, "SECOND", "TXT", segment, entry, is_protected), 1);
    // SECOND.TXT is the second entry of segment 0, so its entry is 1.
    ASSERT_EQ(entry, 1);

    // SECOND.TXT becomes THIRD.TXT, protected, and FIRST.TXT an empty area,
    // straight in the segment's bytes.
    RtSegment& loaded = *volume.segments.slots[0];
    // Entry 1 starts one entry past the header. The offsets are in bytes, hence the words times 2.
    const std::size_t second = (kSegHeaderWords + loaded.entry_words) * 2;
    RtDirEntry edited = rt_get_entry(loaded.buffer, second);
    // THIRD takes the first two name words; the extension word stays TXT.
    rad50_pack("THIRD", std::span<uint16_t>(edited.name.data(), 2));
    edited.status |= kStatusProtected;
    rt_put_entry(loaded.buffer, second, edited);
    // Entry 0 starts right after the header.
    RtDirEntry first = rt_get_entry(loaded.buffer, kSegHeaderWords * 2);
    first.status = kStatusEmpty;
    rt_put_entry(loaded.buffer, kSegHeaderWords * 2, first);

    // No reload happens between the edits and these lookups, so the index must notice the changed
    // bytes by itself.
    EXPECT_EQ(rt_find_file(volume, "SECOND", "TXT", segment, entry, is_protected), 0);
    ASSERT_EQ(rt_find_file(volume, "THIRD", "TXT", segment, entry, is_protected), 1);
    EXPECT_EQ(entry, 1);
    EXPECT_TRUE(is_protected);
    EXPECT_EQ(rt_find_file(volume, "FIRST", "TXT", segment, entry, is_protected), 0);
    const std::vector<RtFreeArea> areas = rt_index_free_areas(volume);
    // Two free areas: the space FIRST.TXT had, and the one the walk already found.
    ASSERT_EQ(areas.size(), 2u);
    // Position 1 is the first entry, the former FIRST.TXT.
    EXPECT_EQ(areas[0].position, 1);
    // Its 700 bytes took two 512-byte blocks.
    EXPECT_EQ(areas[0].end - areas[0].start, 2);
    EXPECT_TRUE(same_areas(areas, walked_free_areas(volume)));
}

}  // namespace
