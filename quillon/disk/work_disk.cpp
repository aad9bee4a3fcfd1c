// Block access to the work disk through the engine's devices: the image
// file's device, or a floppy device on the diskette service that
// bios_type selects, fenced by a window while a logical disk is mounted.
// The record's fields stay as the panels read them: last_status after
// every floppy request, disk_blocks as a short image grows.
#include "quillon/disk/work_disk.h"

#include <algorithm>

#include "platform/diskette.h"
#include "quillon/disk/diskette_driver.h"
#include "quillon/disk/drive_params.h"
#include "rt11/floppy_device.h"
#include "rt11/image_device.h"
#include "rt11/window_device.h"

WorkDisk work_disk;

namespace {

// One request to the diskette service that `bios_type` selects: the
// program's own driver ("INTERNAL") or the machine's service ("EXTERNAL").
uint8_t floppy_request(int function, int drive, int head, int cylinder, int sector, int count, uint8_t* buffer)
{
    if (bios_type == kBiosInternal)
        return static_cast<uint8_t>(diskette_call(function, drive, head, cylinder, sector, count, buffer));
    return platform::diskette_service(function, drive, head, cylinder, sector, count, buffer);
}

RtBlockDevice floppy_device()
{
    RtFloppySetup setup;
    setup.drive = work_disk.kind;
    setup.geometry = disk_floppy_geometry(work_disk);
    setup.service = floppy_request;
    setup.write_protected = platform::diskette_write_protected;
    RtBlockDevice device = rt_floppy_device(setup);
    // The disk may have been given fewer blocks than its geometry holds.
    device.blocks = device.limit = std::min<uint32_t>(device.limit, work_disk.disk_blocks);
    return device;
}

// The image's device, with every write that lands past the end noted: a
// short image has grown.
RtBlockDevice image_device()
{
    RtBlockDevice device = work_disk.image_device;
    if (!device.write)
        return device;
    device.write = [write = device.write](uint32_t first, uint32_t count, std::span<const uint8_t> in,
                                          RtError& error) {
        if (write(first, count, in, error) != 0)
            return -1;
        const uint32_t end = std::min<uint32_t>(first + count, kMaxVolumeBlocks);
        work_disk.disk_blocks = std::max<uint16_t>(work_disk.disk_blocks, static_cast<uint16_t>(end));
        return 0;
    };
    return device;
}

bool is_floppy() { return work_disk.kind != kDiskImage; }

// What a request leaves in last_status: the status of the last floppy
// request (0 when the blocks went through), or the refusal of a write on a
// read-only image.  Image file failures leave it as it was.
void note_status(int result, const RtError& error)
{
    if (is_floppy())
        work_disk.last_status = result == 0 ? 0 : error.status;
    else if (result != 0 && error.status == kRtStatusWriteProtected)
        work_disk.last_status = error.status;
}

// One request through the work device; `call` is rt_device_read or
// rt_device_write.
template <typename Buffer, typename Call>
int through_work_device(Call call, uint16_t first, int count, Buffer buffer)
{
    if (count < 0 || buffer.size() / kBlockBytes < static_cast<std::size_t>(count))
        return -1;
    if (count == 0)
        return 0;
    RtError error;
    const int result = call(work_device(), first, static_cast<uint32_t>(count), buffer, error);
    note_status(result, error);
    return result;
}

}  // namespace

FloppyGeometry disk_floppy_geometry(const WorkDisk& disk)
{
    return FloppyGeometry{disk.tracks, disk.heads, disk.sectors, static_cast<uint8_t>(disk.layout)};
}

RtBlockDevice work_device()
{
    RtBlockDevice whole = work_disk.kind == kDiskImage ? image_device() : floppy_device();
    // A mounted logical disk is a fence: whatever its own directory says,
    // no request leaves its file for the blocks around it.
    if (work_disk.base_block != 0)
        return rt_window_device(std::move(whole), work_disk.base_block, work_disk.volume_blocks);
    return whole;
}

int disk_read_blocks(uint16_t first, int count, std::span<uint8_t> buffer)
{
    return through_work_device(rt_device_read, first, count, buffer);
}

int disk_write_blocks(uint16_t first, int count, std::span<const uint8_t> buffer)
{
    return through_work_device(rt_device_write, first, count, buffer);
}

int disk_open_container(const std::string& name, OpenedImage& opened, RtError& error)
{
    opened = OpenedImage{};
    RtContainerKind kind = RtContainerKind::flat;
    if (work_disk.container_choice)
        kind = *work_disk.container_choice;
    else if (rt_detect_container(name, kind, error) != 0)
        return -1;
    // A flat image keeps its own open: a footer, and a short image that
    // grows.
    if (kind == RtContainerKind::flat)
        return rt_open_image_device(name, opened.container.device, error, &opened.info);
    return rt_open_container(name, kind, opened.container, error);
}

void disk_use_image(OpenedImage opened, uint32_t partition)
{
    RtContainer& container = opened.container;
    RtBlockDevice device = std::move(container.device);
    container.device = RtBlockDevice{};
    if (container.kind == RtContainerKind::partitioned) {
        device = rt_partition_device(device, container.partitions.at(partition));
        work_disk.image_partition = partition;
    }
    work_disk.read_only = device.read_only;
    work_disk.disk_blocks = static_cast<uint16_t>(std::min<uint32_t>(device.blocks, kMaxVolumeBlocks));
    work_disk.volume_blocks = work_disk.disk_blocks;
    work_disk.image_footer = opened.info.footer;
    work_disk.image_handle = opened.info.file;
    work_disk.image_device = std::move(device);
    work_disk.image_container = std::move(container);
}

int disk_open_image(const std::string& name)
{
    OpenedImage opened;
    RtError error;
    if (disk_open_container(name, opened, error) != 0)
        return -1;
    const std::size_t count = opened.container.partitions.size();
    if (opened.container.kind == RtContainerKind::partitioned && count == 0)
        return -1;
    disk_use_image(std::move(opened), work_disk.image_partition < count ? work_disk.image_partition : 0);
    return 0;
}

bool disk_image_is_flat()
{
    return work_disk.image_container.kind == RtContainerKind::flat;
}

void disk_close_image()
{
    work_disk.image_device = RtBlockDevice{};
    work_disk.image_handle = platform::kNoFile;
    work_disk.image_footer = false;
    work_disk.read_only = false;
    work_disk.image_container = RtContainer{};
}

bool disk_is_read_only()
{
    if (work_disk.kind == kDiskImage)
        return work_disk.read_only;
    return platform::diskette_write_protected(work_disk.kind);
}

void disk_reset()
{
    floppy_request(platform::kDisketteReset, work_disk.kind, 0, 0, 0, 0, nullptr);
}
