#include "quillon/rt11/rt_initialize.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>

#include "quillon/disk/error_code.h"
#include "quillon/disk/error_text.h"
#include "quillon/disk/work_disk.h"
#include "rt11/rt11_format.h"
#include "quillon/rt11/rt_change_guard.h"
#include "rt11/rt_device_sizes.h"
#include "quillon/rt11/rt_segments.h"
#include "uikit/dialogs.h"

namespace {

constexpr const char* kTitle = " Initialize ";

int write_failed()
{
    error_code = kErrRtWrite;
    return -1;
}

// Segment 1 of an empty directory: the header, one empty area named
// EMPTY.FIL over the data blocks (when there are any), the end mark.
void fill_first_segment(std::span<uint8_t> segment, uint16_t volume_blocks)
{
    std::fill(segment.begin(), segment.end(), uint8_t{0});
    const uint16_t total = rt_segments_for(volume_blocks);
    const uint16_t first_data = static_cast<uint16_t>(kRtDirectoryBlock + 2 * total);
    rt_put_segment_header(segment, RtSegmentHeader{total, 0, 1, 0, first_data});

    const std::size_t entry_bytes = kEntFixedWords * 2;
    const std::size_t first_entry = kSegHeaderWords * 2;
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
    return std::min<uint16_t>(static_cast<uint16_t>(volume_blocks / 512 + 1), kRtMaxSegments);
}

uint16_t rt_initialize_size()
{
    // A logical disk is exactly its file; a whole image of a device whose
    // tail the system keeps for itself stops where the system's volume
    // does.
    if (work_disk.kind != kDiskImage || work_disk.base_block != 0)
        return work_disk.volume_blocks;
    return rt_volume_blocks_for_image(work_disk.volume_blocks);
}

int rt_initialize()
{
    const uint16_t volume_blocks = rt_initialize_size();
    if (volume_blocks < kRtSmallestVolume)
        return write_failed();
    std::unique_ptr<std::array<uint8_t, kRtSegmentBytes>> segment(new (std::nothrow) std::array<uint8_t, kRtSegmentBytes>);
    if (!segment) {
        error_code = kErrMemory;
        return -1;
    }

    std::array<uint8_t, 512> block{};
    if (disk_write_blocks(0, 1, block) != 0)
        return write_failed();
    rt_home_block_encode(RtHomeBlock{}, block);
    if (disk_write_blocks(kRtHomeBlock, 1, block) != 0)
        return write_failed();

    fill_first_segment(*segment, volume_blocks);
    if (rt_write_segment(kRtDirectoryBlock, *segment) != 0)
        return write_failed();
    error_code = kErrNone;
    return 0;
}

int rt_initialize_volume()
{
    if (ui_ask(-1, -1, kTitle, "  Initialize directory?  ") != 0)
        return 0;
    if (work_disk.volume_blocks < kRtSmallestVolume) {
        ui_alert(-1, 11, kTitle, " The volume is too small for a directory ");
        return 0;
    }
    RtChangeScope change(kTitle);
    if (change.result != 0)
        return 0;
    Window status;
    ui_status(-1, 8, kTitle, "       Updating directory       ", status);
    if (rt_initialize() != 0)
        ui_alert(-1, 11, kTitle, error_text());
    window_close(status);
    return 1;
}
