/*
 * Gives a volume a new, empty directory. The options are first checked against the volume's size.
 * Then block 0 is written as zeros, followed by the home block with the chosen volume id and
 * owner. Last comes directory segment 1, whose header allots the segment count and whose one free
 * area covers every block behind the directory. Only segment 1 is written; the other allotted
 * segments are left as the disk holds them.
 */
#include "rt11/rt_initialize.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>

#include "rt11/rt11_format.h"
#include "rt11/rt_segments.h"

namespace {

// Segment 1 of an empty directory: the header, one empty area named
// EMPTY.FIL over the data blocks (when there are any), the end mark.
void fill_first_segment(std::span<uint8_t> segment, uint16_t volume_blocks, uint16_t total)
{
    std::fill(segment.begin(), segment.end(), uint8_t{0});
    // Each segment takes two blocks, so 4 segments put the first data block 8 blocks past
    // kRtDirectoryBlock.
    const uint16_t first_data = static_cast<uint16_t>(kRtDirectoryBlock + 2 * total);
    rt_put_segment_header(segment, RtSegmentHeader{total, 0, 1, 0, first_data});

    const std::size_t entry_bytes = kEntFixedWords * 2;
    const std::size_t first_entry = kSegHeaderWords * 2;
    // A volume with no block past the directory gets no named area.
    if (volume_blocks > first_data) {
        RtDirEntry area{};
        area.status = kStatusEmpty;
        rad50_pack("EMPTY FIL", area.name);
        area.length = static_cast<uint16_t>(volume_blocks - first_data);
        rt_put_entry(segment, first_entry, area);
    }
    // With no data block at all, entry 0 stays zero: a free area of 0
    // blocks.
    RtDirEntry end{};
    end.status = kStatusEndOfSegment;
    rt_put_entry(segment, first_entry + entry_bytes, end);
}

}  // namespace

uint16_t rt_segments_for(uint16_t volume_blocks)
{
    // A volume of 1000 blocks gets 1000/512+1 = 2 segments; one of 20000 would get 40 and is
    // capped at kRtMaxSegments.
    return std::min<uint16_t>(static_cast<uint16_t>(volume_blocks / 512 + 1), kRtMaxSegments);
}

uint16_t rt_max_segments_for(uint16_t volume_blocks)
{
    if (volume_blocks < kRtSmallestVolume)
        return 0;
    // The blocks from kRtDirectoryBlock on, halved because each segment takes two blocks.
    return std::min<uint16_t>(static_cast<uint16_t>((volume_blocks - kRtDirectoryBlock) / 2), kRtMaxSegments);
}

bool rt_init_options_valid(const RtInitOptions& options, uint16_t volume_blocks)
{
    // A segment count of 0 always passes here, since it asks for the default.
    if (volume_blocks < kRtSmallestVolume || options.segments > rt_max_segments_for(volume_blocks))
        return false;
    if (options.volume_id && !rt_home_id_valid(*options.volume_id))
        return false;
    return !options.owner || rt_home_id_valid(*options.owner);
}

int rt_initialize(RtVolume& volume, uint16_t volume_blocks, RtError& error, const RtInitOptions& options)
{
    // Bad options are refused before any write, as a write error carrying kRtStatusBadRequest.
    if (!rt_init_options_valid(options, volume_blocks)) {
        error = RtError{};
        error.code = kRtErrWrite;
        error.status = kRtStatusBadRequest;
        return -1;
    }
    // The segment buffer is allocated before the first write, so running out of memory leaves the
    // disk unchanged.
    std::unique_ptr<std::array<uint8_t, kRtSegmentBytes>> segment(new (std::nothrow) std::array<uint8_t, kRtSegmentBytes>);
    if (!segment) {
        error.code = kRtErrMemory;
        return -1;
    }

    std::array<uint8_t, 512> block{};
    if (rt_device_write(volume.device, 0, 1, block, error) != 0)
        return -1;
    RtHomeBlock home;
    if (options.volume_id)
        home.volume_id = rt_home_id(*options.volume_id);
    if (options.owner)
        home.owner_name = rt_home_id(*options.owner);
    rt_home_block_encode(home, block);
    if (rt_device_write(volume.device, kRtHomeBlock, 1, block, error) != 0)
        return -1;

    // When options.segments is 0, the count comes from the volume's size.
    const uint16_t segments = options.segments != 0 ? options.segments : rt_segments_for(volume_blocks);
    fill_first_segment(*segment, volume_blocks, segments);
    if (rt_write_segment(volume, kRtDirectoryBlock, *segment, error) != 0)
        return -1;
    error = RtError{};
    return 0;
}
