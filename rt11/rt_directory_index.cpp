#include "rt11/rt_directory_index.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <string>

#include "rt11/rad50.h"
#include "rt11/rt_walker.h"

namespace {

uint64_t key_of(const std::array<uint16_t, 3>& words)
{
    return (static_cast<uint64_t>(words[0]) << 32) | (static_cast<uint64_t>(words[1]) << 16) | words[2];
}

bool all_radix50(const std::array<uint16_t, 3>& words)
{
    return std::all_of(words.begin(), words.end(), [](uint16_t w) { return w < kRad50FirstImpossibleWord; });
}

void summarise(const RtSegment& segment, RtSegmentSummary& summary)
{
    summary.made = true;
    summary.bytes = segment.buffer;
    summary.index = segment.index;
    summary.names.clear();
    summary.odd_names.clear();
    summary.free_areas.clear();
    summary.broken = false;

    RtSegmentCursor cursor = rt_segment_start(segment);
    RtEntryView view{};
    for (uint16_t position = 1;; ++position) {
        const int step = rt_segment_step(segment, cursor, view);
        if (step == 0)
            break;
        if (step < 0) {
            summary.broken = true;
            break;
        }
        if (view.name_words[0] == 0) {
            summary.free_areas.push_back(
                RtFreeArea{view.start, static_cast<uint16_t>(view.start + view.length), view.segment, position});
            continue;
        }
        const RtIndexedName named{key_of(view.name_words), position, view.is_protected};
        (all_radix50(view.name_words) ? summary.names : summary.odd_names).push_back(named);
    }
    std::stable_sort(summary.names.begin(), summary.names.end(),
                     [](const RtIndexedName& a, const RtIndexedName& b) { return a.key < b.key; });
}

// The summaries of the chain's segments in walk order, each made again
// when its segment's bytes changed; a broken segment is the last one.
std::vector<const RtSegmentSummary*> current_summaries(RtVolume& volume)
{
    if (!volume.index)
        volume.index = std::make_shared<RtDirectoryIndex>();
    std::vector<const RtSegmentSummary*> summaries;
    const RtSegmentTable& table = volume.segments;
    for (int i = 0; i < table.count; ++i) {
        const uint16_t slot = table.chain[static_cast<std::size_t>(i)];
        const RtSegment& segment = *table.slots[slot];
        RtSegmentSummary& summary = volume.index->slots[slot];
        if (!summary.made || summary.index != segment.index ||
            std::memcmp(summary.bytes.data(), segment.buffer.data(), summary.bytes.size()) != 0)
            summarise(segment, summary);
        summaries.push_back(&summary);
        if (summary.broken)
            break;
    }
    return summaries;
}

// The name as the words it packs to, and whether those words stand for it
// and nothing else.  Two different groups of valid Radix-50 words unpack
// to different texts, so a name that packs to words unpacking to itself
// again is held by exactly the entries with those words, among the
// entries whose words are all valid.  A name that does not (too long,
// lower case, a character Radix-50 has not) can only be held by an entry
// with a word beyond Radix-50, which is compared as text.
struct PackedName {
    uint64_t key = 0;
    bool exact = false;
};

PackedName packed(std::string_view name, std::string_view extension)
{
    std::array<uint16_t, 3> words{0, 0, 0};
    rad50_pack(name, std::span<uint16_t>(words.data(), 2));
    rad50_pack(extension, std::span<uint16_t>(words.data() + 2, 1));
    PackedName result;
    result.key = key_of(words);
    result.exact = rad50_unpack(std::span<const uint16_t>(words.data(), 2)) == name &&
                   rad50_unpack(std::span<const uint16_t>(words.data() + 2, 1)) == extension;
    return result;
}

bool text_holds(uint64_t key, std::string_view name, std::string_view extension, std::string& scratch)
{
    const std::array<uint16_t, 3> words{static_cast<uint16_t>(key >> 32), static_cast<uint16_t>(key >> 16),
                                        static_cast<uint16_t>(key)};
    rad50_unpack_into(std::span<const uint16_t>(words.data(), 2), scratch);
    if (scratch != name)
        return false;
    rad50_unpack_into(std::span<const uint16_t>(words.data() + 2, 1), scratch);
    return scratch == extension;
}

}  // namespace

int rt_index_find_file(RtVolume& volume, std::string_view name, std::string_view extension, uint16_t& segment,
                       uint16_t& entry, bool& is_protected)
{
    const PackedName sought = packed(name, extension);
    std::string scratch;
    for (const RtSegmentSummary* summary : current_summaries(volume)) {
        const RtIndexedName* found = nullptr;
        if (sought.exact) {
            const auto at = std::lower_bound(summary->names.begin(), summary->names.end(), sought.key,
                                             [](const RtIndexedName& n, uint64_t key) { return n.key < key; });
            if (at != summary->names.end() && at->key == sought.key)
                found = &*at;
        }
        for (const RtIndexedName& odd : summary->odd_names) {
            if (found != nullptr && odd.position > found->position)
                break;
            if (text_holds(odd.key, name, extension, scratch)) {
                found = &odd;
                break;
            }
        }
        if (found != nullptr) {
            segment = summary->index;
            entry = static_cast<uint16_t>(found->position - 1);
            is_protected = found->is_protected;
            return 1;
        }
    }
    return 0;
}

std::vector<RtFreeArea> rt_index_free_areas(RtVolume& volume)
{
    std::vector<RtFreeArea> areas;
    for (const RtSegmentSummary* summary : current_summaries(volume))
        areas.insert(areas.end(), summary->free_areas.begin(), summary->free_areas.end());
    return areas;
}
