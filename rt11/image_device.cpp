// An image file as a block device: the open file shared by the record's
// functions, closed with the last copy of the record.
#include "rt11/image_device.h"

#include <cerrno>
#include <memory>

#include "platform/file_lock.h"
#include "rt11/image_blocks.h"

namespace {

struct OpenImage {
    platform::FileHandle file;
    explicit OpenImage(platform::FileHandle handle) : file(handle) {}
    ~OpenImage() { platform::file_close(file); }
    OpenImage(const OpenImage&) = delete;
    OpenImage& operator=(const OpenImage&) = delete;
};

// A failed file request: the operation's code and the system's cause.
int file_failure(RtError& error, int code)
{
    const int cause = errno;
    error = RtError{};
    error.code = code;
    error.sys_errno = cause;
    return -1;
}

}  // namespace

int rt_open_image_device(const std::string& path, RtBlockDevice& device, RtError& error, RtImageInfo* info)
{
    bool read_only = false;
    const platform::FileHandle file = platform::file_open_update(path, read_only);
    if (file == platform::kNoFile)
        return file_failure(error, kRtErrDosRead);
    const auto image = std::make_shared<OpenImage>(file);
    ImageGeometry geometry{};
    if (image_measure(file, geometry) != 0)
        return file_failure(error, kRtErrDosRead);

    // Without a footer, blocks past the end are the short image's missing
    // ones, up to the largest volume; with one, the disk ends in front of it.
    const uint32_t limit = geometry.footer ? geometry.blocks : kRtMaxVolumeBlocks;
    RtBlockDevice opened;
    opened.name = path;
    opened.blocks = geometry.blocks;
    opened.limit = limit;
    opened.read_only = read_only;
    opened.read = [image, limit](uint32_t first, uint32_t count, std::span<uint8_t> out, RtError& failure) {
        if (image_read_run(image->file, first, count, limit, out) != 0)
            return file_failure(failure, kRtErrRead);
        return 0;
    };
    opened.write = [image, limit](uint32_t first, uint32_t count, std::span<const uint8_t> in, RtError& failure) {
        if (image_write_run(image->file, first, count, limit, in) != 0)
            return file_failure(failure, kRtErrWrite);
        return 0;
    };
    opened.lock = [image]() { return platform::file_lock_exclusive(image->file); };
    opened.unlock = [image]() { platform::file_unlock(image->file); };
    device = std::move(opened);
    if (info != nullptr) {
        info->footer = geometry.footer;
        info->file = file;
    }
    return 0;
}
