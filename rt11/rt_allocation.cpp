/*
 * Finds a named file in the loaded directory through rt_index_find_file and picks where a new file
 * goes. rt_blocks_for turns a byte size into a block count, and rt_first_fit places that count in
 * the first fitting free area, recording which segment and entry hold that area so the caller can
 * write the file there.
 */
#include "rt11/rt_allocation.h"

#include "rt11/rt_directory_index.h"
#include "rt11/rt_names.h"

int rt_find_file(RtVolume& volume, std::string_view name, std::string_view extension, uint16_t& segment,
                 uint16_t& entry, bool& is_protected)
{
    return rt_index_find_file(volume, name, extension, segment, entry, is_protected);
}

bool rt_has_file(RtVolume& volume, std::string_view rt_name)
{
    std::string name;
    std::string extension;
    rt_split_name(rt_name, name, extension);
    uint16_t segment = 0;
    uint16_t entry = 0;
    bool is_protected = false;
    return rt_find_file(volume, name, extension, segment, entry, is_protected) == 1;
}

uint32_t rt_blocks_for(uint64_t size)
{
    // Rounds up: 0 bytes take 0 blocks and 513 take 2; anything past 65,535 blocks gives 65,536,
    // which rt_first_fit rejects.
    const uint64_t blocks = size / 512 + (size % 512 != 0 ? 1 : 0);
    return blocks > 0xFFFF ? 0x10000 : static_cast<uint32_t>(blocks);
}

bool rt_first_fit(std::span<const RtFreeArea> areas, uint16_t first_data_block, uint32_t volume_blocks,
                  uint32_t needed, RtAllocation& allocation)
{
    if (needed > 0xFFFF)
        return false;
    for (const RtFreeArea& area : areas) {
        // Skips areas with a reversed span or no entry position.
        if (area.end < area.start || area.position == 0)
            continue;
        if (area.start < first_data_block || area.end > volume_blocks)
            continue;
        const uint32_t blocks = static_cast<uint32_t>(area.end - area.start);
        if (blocks < needed)
            continue;
        allocation.start = area.start;
        allocation.length = static_cast<uint16_t>(needed);
        allocation.end = static_cast<uint16_t>(area.start + needed);
        allocation.segment = area.segment;
        // Positions count from 1 but entries from 0; name and the replace fields are left for the
        // caller.
        allocation.entry = static_cast<uint16_t>(area.position - 1);
        allocation.split = blocks > needed ? 1 : 0;
        allocation.found = true;
        return true;
    }
    return false;
}
