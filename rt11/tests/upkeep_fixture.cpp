/*
 * Sets up MemoryVolume values for the upkeep tests. The image moves into a shared buffer, a memory
 * device sits on that buffer, and a failing device wraps it. The engine volume is pointed at the
 * failing device, so tests can plan faults and count writes. memory_volume also loads the
 * directory and unloaded_volume does not. file_named finds a file through the engine's own
 * listing.
 */
#include "rt11/tests/upkeep_fixture.h"

#include <gtest/gtest.h>

#include "rt11/rt_listing.h"
#include "rt11/rt_segments.h"

MemoryVolume unloaded_volume(std::vector<uint8_t> image)
{
    MemoryVolume memory;
    // Integer division drops any partial block at the end of the image.
    memory.blocks = static_cast<uint32_t>(image.size() / 512);
    memory.bytes = std::make_shared<std::vector<uint8_t>>(std::move(image));
    memory.failing = failing_device(memory_device(memory.bytes));
    // The volume goes through `failing`, not the raw memory device, so a planned fault reaches
    // every engine access.
    memory.volume.device = memory.failing.device;
    return memory;
}

MemoryVolume memory_volume(std::vector<uint8_t> image)
{
    MemoryVolume memory = unloaded_volume(std::move(image));
    RtError error;
    EXPECT_EQ(rt_read_segments(memory.volume, error), 0) << rt_error_text(error);
    return memory;
}

MemoryVolume memory_volume(const TestVolume& description)
{
    return memory_volume(build_volume_image(description));
}

RtFileRef file_named(MemoryVolume& memory, const std::string& name)
{
    RtListing listing;
    RtError error;
    EXPECT_EQ(rt_list_volume(memory.volume, memory.blocks, false, listing, error), 0) << rt_error_text(error);
    for (const RtEntryView& entry : listing.entries) {
        // An entry with an empty extension is compared as its bare name, so "NAME" matches it and
        // "NAME." does not.
        const std::string listed = entry.extension.empty() ? entry.name : entry.name + "." + entry.extension;
        if (entry.name_words[0] != 0 && listed == name)
            return rt_file_ref(entry);
    }
    // No used entry matched: the reference keeps the asked name, and both numeric fields are set
    // to 0xFFFF.
    return RtFileRef{name, "", 0xFFFF, 0xFFFF};
}

TestVolume one_segment(std::vector<TestEntry> entries)
{
    TestVolume volume;
    volume.segments = {segment(std::move(entries))};
    return volume;
}
