#include "rt11/rt_allocation.h"

#include <algorithm>
#include <array>

#include "rt11/rt_names.h"
#include "rt11/rt_walker.h"

namespace {

// Radix-50 words stand for at most one name: two different word groups
// below 64000 unpack to different texts (a trailing blank is code 0 and
// only trailing blanks are cut).  So when the name sought packs to words
// that unpack to it again, an entry whose words are all below 64000 holds
// that name exactly when its words are the same, and needs no unpacking.
struct PackedName {
    std::array<uint16_t, 3> words{0, 0, 0};
    bool exact = false;  // the words stand for the name and nothing else
};

PackedName packed(std::string_view name, std::string_view extension)
{
    // A name too long for its words, lower case or characters outside
    // Radix-50 do not unpack to themselves again: such a name is compared
    // as text.
    PackedName result;
    rad50_pack(name, std::span<uint16_t>(result.words.data(), 2));
    rad50_pack(extension, std::span<uint16_t>(result.words.data() + 2, 1));
    result.exact = rad50_unpack(std::span<const uint16_t>(result.words.data(), 2)) == name &&
                   rad50_unpack(std::span<const uint16_t>(result.words.data() + 2, 1)) == extension;
    return result;
}

bool holds_name(const RtEntryView& view, const PackedName& sought, std::string_view name, std::string_view extension,
                std::string& scratch)
{
    const bool all_below = std::all_of(view.name_words.begin(), view.name_words.end(),
                                       [](uint16_t w) { return w < kRad50FirstImpossibleWord; });
    if (sought.exact && all_below)
        return view.name_words == sought.words;
    rad50_unpack_into(std::span<const uint16_t>(view.name_words.data(), 2), scratch);
    if (scratch != name)
        return false;
    rad50_unpack_into(std::span<const uint16_t>(view.name_words.data() + 2, 1), scratch);
    return scratch == extension;
}

}  // namespace

int rt_find_file(RtVolume& volume, std::string_view name, std::string_view extension, uint16_t& segment,
                 uint16_t& entry, bool& is_protected)
{
    const PackedName sought = packed(name, extension);
    std::string scratch;
    rt_walk_restart(volume);
    RtEntryView view{};
    RtError error;
    while (rt_next_entry_raw(volume, view, error)) {
        if (view.name_words[0] == 0 || !holds_name(view, sought, name, extension, scratch))
            continue;
        segment = view.segment;
        entry = static_cast<uint16_t>(view.position - 1);
        is_protected = view.is_protected;
        return 1;
    }
    return 0;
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
    const uint64_t blocks = size / 512 + (size % 512 != 0 ? 1 : 0);
    return blocks > 0xFFFF ? 0x10000 : static_cast<uint32_t>(blocks);
}

bool rt_first_fit(std::span<const RtFreeArea> areas, uint16_t first_data_block, uint32_t volume_blocks,
                  uint32_t needed, RtAllocation& allocation)
{
    if (needed > 0xFFFF)
        return false;
    for (const RtFreeArea& area : areas) {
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
        allocation.entry = static_cast<uint16_t>(area.position - 1);
        allocation.split = blocks > needed ? 1 : 0;
        allocation.found = true;
        return true;
    }
    return false;
}
