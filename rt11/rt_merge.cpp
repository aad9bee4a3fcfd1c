#include "rt11/rt_merge.h"

#include <algorithm>
#include <cstring>

#include "rt11/le_words.h"
#include "rt11/rt11_format.h"
#include "rt11/rt_segments.h"

namespace {

// Copies the entry at index `from` to index `to` (to < from).  Only the
// end mark's status word is sure to lie inside the segment; the rest of
// its entry is cut at the segment's end.
void move_entry(RtSegment& segment, uint32_t from, uint32_t to)
{
    const std::size_t source = rt_entry_offset(from, segment.entry_words);
    const std::size_t target = rt_entry_offset(to, segment.entry_words);
    const std::size_t bytes = std::min<std::size_t>(segment.entry_words * 2u, kRtSegmentBytes - source);
    std::memmove(segment.buffer.data() + target, segment.buffer.data() + source, bytes);
}

}  // namespace

bool rt_is_plain_empty(uint16_t status)
{
    return (status & kRtEntryKindBits) == kStatusEmpty;
}

int rt_merge_empty_areas(RtSegment& segment)
{
    const int end = rt_end_mark_index(segment);
    if (end < 0)
        return 0;
    const uint32_t words = segment.entry_words;
    // Entries are read at `from` and kept at `kept` (never behind `from`),
    // so every entry is read before anything is written over it.
    uint32_t kept = 0;
    for (uint32_t from = 0; from < static_cast<uint32_t>(end); ++from) {
        const std::size_t offset = rt_entry_offset(from, words);
        if (kept > 0) {
            const std::size_t last = rt_entry_offset(kept - 1, words);
            const uint32_t joined = static_cast<uint32_t>(le_get16(segment.buffer, last + kEntLength)) +
                                    le_get16(segment.buffer, offset + kEntLength);
            if (rt_is_plain_empty(le_get16(segment.buffer, last + kEntStatus)) &&
                rt_is_plain_empty(le_get16(segment.buffer, offset + kEntStatus)) && joined <= 0xFFFF) {
                le_put16(segment.buffer, last + kEntLength, static_cast<uint16_t>(joined));
                continue;
            }
        }
        if (kept != from)
            move_entry(segment, from, kept);
        ++kept;
    }
    if (kept != static_cast<uint32_t>(end))
        move_entry(segment, static_cast<uint32_t>(end), kept);
    return end - static_cast<int>(kept);
}
