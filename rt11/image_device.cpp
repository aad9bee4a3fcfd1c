// An image file as a block device: the open file shared by the record's
// functions, closed with the last copy of the record.
#include "rt11/image_device.h"

#include <algorithm>
#include <memory>

#include "platform/file_lock.h"
#include "rt11/image_blocks.h"
#include "rt11/shared_file.h"

int rt_open_image_device(const std::string& path, RtBlockDevice& device, RtError& error, RtImageInfo* info,
                         RtImageReach reach)
{
    bool read_only = false;
    const platform::FileHandle file = platform::file_open_update(path, read_only);
    if (file == platform::kNoFile)
        return rt_file_failure(error, kRtErrDosRead);
    const auto image = std::make_shared<RtSharedFile>(file);
    uint32_t blocks = 0;
    bool footer = false;
    if (image_measure_whole(file, blocks, footer) != 0)
        return rt_file_failure(error, kRtErrDosRead);

    // Without a footer, blocks past the end of a volume's image are the
    // short image's missing ones, up to the largest volume; with one, the
    // disk ends in front of it.  A whole-file disk ends where the file does.
    uint32_t limit = blocks;
    if (reach == RtImageReach::largest_volume) {
        blocks = std::min(blocks, kRtMaxVolumeBlocks);
        limit = footer ? blocks : kRtMaxVolumeBlocks;
    }
    RtBlockDevice opened;
    opened.name = path;
    opened.blocks = blocks;
    opened.limit = limit;
    opened.read_only = read_only;
    opened.read = [image, limit](uint32_t first, uint32_t count, std::span<uint8_t> out, RtError& failure) {
        if (image_read_run(image->file, first, count, limit, out) != 0)
            return rt_file_failure(failure, kRtErrRead);
        return 0;
    };
    opened.write = [image, limit](uint32_t first, uint32_t count, std::span<const uint8_t> in, RtError& failure) {
        if (image_write_run(image->file, first, count, limit, in) != 0)
            return rt_file_failure(failure, kRtErrWrite);
        return 0;
    };
    opened.sync = [image](RtError& failure) {
        return platform::file_sync_data(image->file) != 0 ? rt_file_failure(failure, kRtErrWrite) : 0;
    };
    opened.lock = [image]() { return platform::file_lock_exclusive(image->file); };
    opened.unlock = [image]() { platform::file_unlock(image->file); };
    device = std::move(opened);
    if (info != nullptr) {
        info->footer = footer;
        info->file = file;
    }
    return 0;
}
