// An image file at byte offsets: one seek and one transfer a request, the
// open file shared by the record's copies.
#include "rt11/byte_image.h"

#include <algorithm>
#include <memory>

#include "platform/file_lock.h"
#include "rt11/shared_file.h"

namespace {

// An offset above INT64_MAX cannot be given to file_seek and fails as a read error, just as a
// failed seek or read does; a read that stops early at the end of the file still succeeds.
int read_at(platform::FileHandle file, uint64_t offset, std::span<uint8_t> out, RtError& error)
{
    if (offset > static_cast<uint64_t>(INT64_MAX) || platform::file_seek(file, static_cast<int64_t>(offset)) != 0)
        return rt_file_failure(error, kRtErrRead);
    const long got = platform::file_read(file, out.data(), out.size());
    if (got < 0)
        return rt_file_failure(error, kRtErrRead);
    // Past the end of a short file the medium reads as zeros.
    std::fill(out.begin() + got, out.end(), uint8_t{0});
    return 0;
}

// A read-only image is refused before any seek, with the write-protected status; the whole buffer
// must then be written, so a short write fails where a short read would not.
int write_at(platform::FileHandle file, bool read_only, uint64_t offset, std::span<const uint8_t> in,
             RtError& error)
{
    if (read_only)
        return rt_refuse(error, kRtErrWrite, kRtStatusWriteProtected);
    if (offset > static_cast<uint64_t>(INT64_MAX) || platform::file_seek(file, static_cast<int64_t>(offset)) != 0)
        return rt_file_failure(error, kRtErrWrite);
    if (platform::file_write(file, in.data(), in.size()) != static_cast<long>(in.size()))
        return rt_file_failure(error, kRtErrWrite);
    return 0;
}

}  // namespace

int rt_open_byte_image(const std::string& path, RtByteImage& image, RtError& error)
{
    // read_only goes to file_open_update, and the value it holds afterwards is stored in the
    // record and captured by the write function.
    bool read_only = false;
    const platform::FileHandle handle = platform::file_open_update(path, read_only);
    if (handle == platform::kNoFile)
        return rt_file_failure(error, kRtErrDosRead);
    // The handle is put in a shared RtSharedFile before anything else can fail, and each function
    // below holds that pointer, so every copy of the record uses one open file.
    const auto file = std::make_shared<RtSharedFile>(handle);
    const int64_t length = platform::file_length(handle);
    if (length < 0)
        return rt_file_failure(error, kRtErrDosRead);

    RtByteImage opened;
    opened.name = path;
    // The size is the file's length at open time; later writes through `write` do not update it.
    opened.size = static_cast<uint64_t>(length);
    opened.read_only = read_only;
    opened.read = [file](uint64_t offset, std::span<uint8_t> out, RtError& failure) {
        return read_at(file->file, offset, out, failure);
    };
    opened.write = [file, read_only](uint64_t offset, std::span<const uint8_t> in, RtError& failure) {
        return write_at(file->file, read_only, offset, in, failure);
    };
    opened.sync = [file](RtError& failure) {
        return platform::file_sync_data(file->file) != 0 ? rt_file_failure(failure, kRtErrWrite) : 0;
    };
    opened.lock = [file]() { return platform::file_lock_exclusive(file->file); };
    opened.unlock = [file]() { platform::file_unlock(file->file); };
    // `image` is assigned only on success, so a failed open leaves the caller's record as it was.
    image = std::move(opened);
    return 0;
}
