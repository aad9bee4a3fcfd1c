#include "quillon/rt11/panel_volume.h"

#include "quillon/disk/error_code.h"
#include "quillon/disk/work_disk.h"

namespace {

// The work disk's blocks through the block layer, which adds the base of a
// mounted logical disk, keeps to its fence, refuses writes to a read-only
// image and leaves the failing request's status in work_disk.last_status.
RtBlockDevice work_disk_blocks()
{
    RtBlockDevice device;
    device.name = "work disk";
    device.limit = kMaxVolumeBlocks + 1;
    device.read = [](uint32_t first, uint32_t count, std::span<uint8_t> out, RtError& error) {
        if (first > kMaxVolumeBlocks || disk_read_blocks(static_cast<uint16_t>(first), static_cast<int>(count), out) != 0) {
            error.status = work_disk.last_status;
            return -1;
        }
        return 0;
    };
    device.write = [](uint32_t first, uint32_t count, std::span<const uint8_t> in, RtError& error) {
        if (first > kMaxVolumeBlocks || disk_write_blocks(static_cast<uint16_t>(first), static_cast<int>(count), in) != 0) {
            error.status = work_disk.last_status;
            return -1;
        }
        return 0;
    };
    // An image held in memory (ImageDisk) reads its file again before each
    // load of the directory, when another program rewrote it.
    device.refresh = [] { rt_device_refresh(work_device()); };
    return device;
}

}  // namespace

RtVolume rt_volume{work_disk_blocks(), {}, {}, {}};

void rt_take_error(const RtError& error)
{
    error_code = error.code;
    if (error.code == kErrRtRead || error.code == kErrRtWrite)
        work_disk.last_status = error.status;
}
