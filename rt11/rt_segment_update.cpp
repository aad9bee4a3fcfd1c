/*
 * Compares a changed segment buffer with its earlier bytes half by half, each half being one disk
 * block, and writes only the halves that differ. When a write fails, it restores the buffer from
 * the saved copy. rt_change_file_entry saves the loaded segment holding a located file, runs the
 * caller's change at that entry's byte offset, then passes the saved copy to
 * rt_write_segment_change.
 */
#include "rt11/rt_segment_update.h"

#include <algorithm>
#include <cstring>

#include "rt11/rt_segments.h"

namespace {

// Half 0 of the buffer goes to disk_block and half 1 to disk_block + 1, one block each.
constexpr std::size_t kHalf = kRtBlockBytes;

bool half_changed(const RtSegment& segment, std::span<const uint8_t, kRtSegmentBytes> before, std::size_t half)
{
    return std::memcmp(segment.buffer.data() + half * kHalf, before.data() + half * kHalf, kHalf) != 0;
}

int write_half(const RtVolume& volume, std::span<const uint8_t, kRtSegmentBytes> bytes, uint16_t disk_block,
               std::size_t half, RtError& error)
{
    return rt_device_write(volume.device, disk_block + static_cast<uint32_t>(half), 1,
                           bytes.subspan(half * kHalf, kHalf), error);
}

int give_up(RtSegment& segment, std::span<const uint8_t, kRtSegmentBytes> before)
{
    std::copy(before.begin(), before.end(), segment.buffer.begin());
    return -1;
}

}  // namespace

int rt_write_segment_change(const RtVolume& volume, RtSegment& segment,
                            std::span<const uint8_t, kRtSegmentBytes> before, RtError& error)
{
    const bool first = half_changed(segment, before, 0);
    const bool second = half_changed(segment, before, 1);
    const std::span<const uint8_t, kRtSegmentBytes> after(segment.buffer);
    if (first && write_half(volume, after, segment.disk_block, 0, error) != 0)
        return give_up(segment, before);
    if (second && write_half(volume, after, segment.disk_block, 1, error) != 0) {
        if (first) {
            RtError ignored;
            // The restoring write reports into a throwaway error, so `error` keeps the second
            // half's failure.
            write_half(volume, before, segment.disk_block, 0, ignored);
        }
        return give_up(segment, before);
    }
    // An unchanged buffer leaves the flag as it was, and a dirty mark set earlier is never cleared
    // here.
    segment.dirty = segment.dirty || first || second;
    return 0;
}

int rt_change_file_entry(RtVolume& volume, const RtFileRef& file,
                         const std::function<void(RtSegment& segment, std::size_t offset)>& change, RtError& error)
{
    RtEntryView found{};
    if (rt_locate_file(volume, file, found, error) != 0)
        return -1;
    RtSegment* segment = rt_loaded_segment(volume, found.segment);
    if (segment == nullptr) {
        error.code = kRtErrDirectory;
        return -1;
    }
    // The copy must be taken before `change` runs, since a failed write restores the buffer from
    // it.
    const std::array<uint8_t, kRtSegmentBytes> before = segment->buffer;
    // found.position counts entries from 1, so position 1 is entry 0, just after the header.
    change(*segment, rt_entry_offset(found.position - 1u, segment->entry_words));
    return rt_write_segment_change(volume, *segment, before, error);
}
