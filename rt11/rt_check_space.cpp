// The blocks' part of a check: every entry's blocks against the
// directory, the other entries and the volume's end, and the blocks that
// no entry describes.
//
// Within a segment entries follow one another by construction; blocks are
// counted twice or never where a segment's header starts its count
// elsewhere than the segment before it ended, or where segment 1 starts
// the data inside the directory.  Entries of no blocks take no room and
// are passed over.
#include <algorithm>

#include "rt11/rt_check_steps.h"
#include "rt11/rt_device_sizes.h"

namespace {

uint32_t end_of(const RtCheckedEntry& entry)
{
    return entry.start + entry.length;
}

std::string blocks(uint32_t first, uint32_t end)
{
    return end - first == 1 ? "block " + std::to_string(first)
                            : "blocks " + std::to_string(first) + " to " + std::to_string(end - 1);
}

// "block 7 is" / "blocks 7 to 9 are".
std::string blocks_are(uint32_t first, uint32_t end)
{
    return blocks(first, end) + (end - first == 1 ? " is" : " are");
}

std::string named(const RtCheckedEntry& entry)
{
    std::string text = "segment " + std::to_string(entry.segment) + " entry " + std::to_string(entry.entry);
    if (rt_checked_is_file(entry))
        text += " (" + rt_checked_name(entry) + ")";
    return text;
}

void add(std::vector<RtFinding>& findings, RtCheckLevel level, const RtCheckedEntry& entry, std::string text)
{
    rt_add_finding(findings, level, entry.segment, entry.entry, std::move(text));
}

// Entries against each other, in block order: an entry that starts before
// the furthest end so far shares blocks with the entry that reached it; one
// that starts after it leaves blocks in front of it in no entry.
void check_order(const std::vector<const RtCheckedEntry*>& sorted, uint32_t first_data_block,
                 std::vector<RtFinding>& findings)
{
    uint32_t reach = first_data_block;
    const RtCheckedEntry* holder = nullptr;
    for (const RtCheckedEntry* entry : sorted) {
        if (entry->start < reach && holder != nullptr)
            add(findings, RtCheckLevel::error, *entry,
                blocks_are(entry->start, std::min(reach, end_of(*entry))) + " also in " + named(*holder));
        else if (entry->start > reach)
            add(findings, RtCheckLevel::warning, *entry,
                blocks_are(reach, entry->start) + " in front of it and in no entry");
        if (end_of(*entry) > reach) {
            reach = end_of(*entry);
            holder = entry;
        }
    }
}

}  // namespace

void rt_check_space(const RtVolume& volume, const RtCheckedDirectory& directory, std::vector<RtFinding>& findings)
{
    if (!directory.read)
        return;
    const uint32_t directory_end = directory.directory_end;
    const uint32_t device_blocks = volume.device.blocks;
    const bool may_grow = volume.device.limit > device_blocks;
    // The system's volume on a device whose last tracks it keeps, else the
    // device's own end.
    const uint32_t system_blocks = rt_volume_blocks_for_image(device_blocks);

    std::vector<const RtCheckedEntry*> sorted;
    uint32_t extent = directory.first_data_block;
    for (const RtCheckedEntry& entry : directory.entries) {
        if (entry.length == 0)
            continue;
        sorted.push_back(&entry);
        const uint32_t end = end_of(entry);
        extent = std::max(extent, end);
        if (entry.start < directory_end)
            add(findings, RtCheckLevel::error, entry,
                "lies over the boot block, home block or directory (" +
                    blocks(entry.start, std::min(end, directory_end)) + ")");
        if (end > device_blocks && !may_grow)
            add(findings, RtCheckLevel::error, entry,
                "passes the end of the volume (block " + std::to_string(device_blocks - 1) + " is its last)");
        else if (end > system_blocks && end <= device_blocks && rt_checked_is_file(entry))
            add(findings, RtCheckLevel::error, entry,
                "lies past block " + std::to_string(system_blocks - 1) +
                    ", the last of the system's volume on a device of this size");
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const RtCheckedEntry* a, const RtCheckedEntry* b) { return a->start < b->start; });
    check_order(sorted, directory.first_data_block, findings);

    if (may_grow && extent > device_blocks)
        rt_add_finding(findings, RtCheckLevel::warning, 0, 0,
                       "the image file holds " + std::to_string(device_blocks) +
                           " blocks, fewer than the volume of " + std::to_string(extent) +
                           " blocks its directory describes");
    else if (extent > system_blocks && extent <= device_blocks)
        rt_add_finding(findings, RtCheckLevel::warning, 0, 0,
                       "the directory describes " + std::to_string(extent) +
                           " blocks; the system's volume on a device of this size has " +
                           std::to_string(system_blocks));
}
