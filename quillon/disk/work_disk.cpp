// Block access to the work disk: one block at a time, to the image file or
// to the floppy through the diskette service.
#include "quillon/disk/work_disk.h"

#include <algorithm>
#include <array>

#include "platform/diskette.h"
#include "quillon/disk/diskette_driver.h"
#include "quillon/disk/drive_params.h"
#include "rt11/floppy_map.h"
#include "rt11/image_blocks.h"

WorkDisk work_disk;

namespace {

enum class Direction { read, write };

constexpr int kFloppyAttempts = 3;

// One request to the diskette service that `bios_type` selects: the
// program's own driver ("INTERNAL") or the machine's service ("EXTERNAL").
uint8_t floppy_request(int function, int drive, int head, int cylinder, int sector, int count,
                         uint8_t* buffer)
{
    if (bios_type == kBiosInternal)
        return static_cast<uint8_t>(diskette_call(function, drive, head, cylinder, sector, count, buffer));
    return platform::diskette_service(function, drive, head, cylinder, sector, count, buffer);
}

// The first block an image may not touch: the footer, or the block after
// the largest volume RT-11 can address.
uint32_t image_limit()
{
    return work_disk.image_footer ? work_disk.disk_blocks : kMaxVolumeBlocks;
}

int floppy_block(Direction direction, uint32_t block, std::span<uint8_t> buffer)
{
    FloppyAddress address{};
    const uint16_t refused =
        block >= work_disk.disk_blocks ? kStatusOutsideDisk : floppy_map_block(disk_floppy_geometry(work_disk), block, address);
    if (refused != 0) {
        work_disk.last_status = refused;
        return -1;
    }
    const int function = direction == Direction::read ? platform::kDisketteRead : platform::kDisketteWrite;
    // A failed attempt (a media-changed report above all) is simply tried
    // again; nothing comes between the attempts.
    for (int attempt = 0; attempt < kFloppyAttempts; ++attempt) {
        work_disk.last_status = floppy_request(function, work_disk.kind, address.head, address.cylinder,
                                                 address.sector, 1, buffer.data());
        if (work_disk.last_status == 0)
            return 0;
    }
    return -1;
}

void note_image_extent(uint32_t end)
{
    // A write past the end has made a short image longer.
    if (end > work_disk.disk_blocks)
        work_disk.disk_blocks = static_cast<uint16_t>(std::min<uint32_t>(end, kMaxVolumeBlocks));
}

int image_block(Direction direction, uint32_t block, std::span<uint8_t> buffer)
{
    if (direction == Direction::read)
        return image_read_block(work_disk.image_handle, block, image_limit(), buffer);
    if (image_write_block(work_disk.image_handle, block, image_limit(), buffer) != 0)
        return -1;
    note_image_extent(block + 1);
    return 0;
}

// A run of image blocks that lies wholly inside the fence of a mounted
// logical disk and below the image's limit goes out in one transfer.  Any
// other run takes the block-by-block road, which stops at the exact block
// that is refused.
bool image_run_allowed(uint32_t first, int count)
{
    if (work_disk.kind != kDiskImage || count <= 1)
        return false;
    const uint32_t end = first + static_cast<uint32_t>(count);
    if (work_disk.base_block != 0 && end > work_disk.volume_blocks)
        return false;
    return static_cast<uint32_t>(work_disk.base_block) + end <= image_limit();
}

int transfer_blocks(Direction direction, uint32_t first, int count, std::span<uint8_t> buffer)
{
    if (count < 0 || buffer.size() < static_cast<std::size_t>(count) * kBlockBytes)
        return -1;
    if (direction == Direction::read && image_run_allowed(first, count))
        return image_read_run(work_disk.image_handle, work_disk.base_block + first, static_cast<uint32_t>(count),
                              image_limit(), buffer);
    for (int i = 0; i < count; ++i) {
        // A mounted logical disk is a fence: whatever its own directory
        // says, no request leaves its file for the blocks around it.
        if (work_disk.base_block != 0 && first + static_cast<uint32_t>(i) >= work_disk.volume_blocks) {
            if (work_disk.kind != kDiskImage)
                work_disk.last_status = kStatusOutsideDisk;
            return -1;
        }
        const uint32_t block = static_cast<uint32_t>(work_disk.base_block) + first + static_cast<uint32_t>(i);
        const std::span<uint8_t> one = buffer.subspan(static_cast<std::size_t>(i) * kBlockBytes, kBlockBytes);
        const int result = work_disk.kind == kDiskImage ? image_block(direction, block, one)
                                                        : floppy_block(direction, block, one);
        if (result != 0)
            return -1;
    }
    return 0;
}

}  // namespace

FloppyGeometry disk_floppy_geometry(const WorkDisk& disk)
{
    return FloppyGeometry{disk.tracks, disk.heads, disk.sectors, static_cast<uint8_t>(disk.layout)};
}

int disk_read_blocks(uint16_t first, int count, std::span<uint8_t> buffer)
{
    return transfer_blocks(Direction::read, first, count, buffer);
}

int disk_write_blocks(uint16_t first, int count, std::span<const uint8_t> buffer)
{
    if (work_disk.kind == kDiskImage && work_disk.read_only) {
        work_disk.last_status = platform::kDisketteWriteProtected;
        return -1;
    }
    // The services take one mutable buffer for both directions; a write
    // goes out of a copy of each block so the caller's data stays const.
    if (count < 0 || buffer.size() < static_cast<std::size_t>(count) * kBlockBytes)
        return -1;
    if (image_run_allowed(first, count)) {
        const uint32_t start = work_disk.base_block + static_cast<uint32_t>(first);
        if (image_write_run(work_disk.image_handle, start, static_cast<uint32_t>(count), image_limit(), buffer) != 0)
            return -1;
        note_image_extent(start + static_cast<uint32_t>(count));
        return 0;
    }
    std::array<uint8_t, kBlockBytes> block{};
    for (int i = 0; i < count; ++i) {
        const auto source = buffer.subspan(static_cast<std::size_t>(i) * kBlockBytes, kBlockBytes);
        std::copy(source.begin(), source.end(), block.begin());
        if (transfer_blocks(Direction::write, static_cast<uint32_t>(first) + static_cast<uint32_t>(i), 1, block) != 0)
            return -1;
    }
    return 0;
}

int disk_open_image(const std::string& name)
{
    bool read_only = false;
    const platform::FileHandle file = platform::file_open_update(name, read_only);
    if (file == platform::kNoFile)
        return -1;
    ImageGeometry geometry{};
    if (image_measure(file, geometry) != 0) {
        platform::file_close(file);
        return -1;
    }
    disk_close_image();
    work_disk.image_handle = file;
    work_disk.image_footer = geometry.footer;
    work_disk.read_only = read_only;
    work_disk.disk_blocks = geometry.blocks;
    work_disk.volume_blocks = geometry.blocks;
    return 0;
}

void disk_close_image()
{
    if (work_disk.image_handle != platform::kNoFile) {
        platform::file_close(work_disk.image_handle);
        work_disk.image_handle = platform::kNoFile;
    }
    work_disk.image_footer = false;
    work_disk.read_only = false;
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
