#include "qlrt/out_file.h"

#include <cerrno>

#include "platform/clock.h"
#include "platform/exact_paths.h"
#include "rt11/rt_date.h"

namespace {

// Temporary names tried in a folder before giving up.
constexpr int kTemporaryTries = 1000;

// The folder part of a path, with its slash ("" for a bare name).
std::string folder_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The RT-11 date with the time of day of the copy, as the panel dates its
// copies; a date word of 0 leaves the file as written.
int set_date(platform::FileHandle file, uint16_t rt_date)
{
    RtDateParts parts{};
    if (!rt_date_unpack(parts, rt_date))
        return 0;
    const platform::DateTime now = platform::date_time_now();
    return platform::file_set_date_time(
        file, platform::DateTime{1900 + parts.year, parts.month, parts.day, now.hour, now.minute, now.second});
}

}  // namespace

std::string qlrt_path_in(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

int qlrt_out_open(const std::string& path, QlrtOutFile& out)
{
    out = QlrtOutFile{};
    out.path = path;
    const std::string folder = folder_of(path);
    for (int i = 0; i < kTemporaryTries; ++i) {
        out.temporary = folder + ".qlrt" + std::to_string(i) + ".tmp";
        out.file = platform::exact_file_create_new(out.temporary);
        if (out.file != platform::kNoFile)
            return 0;
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

int qlrt_out_write(QlrtOutFile& out, std::span<const uint8_t> bytes)
{
    if (bytes.empty())
        return 0;
    errno = 0;
    const long written = platform::file_write(out.file, bytes.data(), bytes.size());
    if (written == static_cast<long>(bytes.size()))
        return 0;
    // A short write leaves the cause in errno; a write that took nothing
    // and said nothing is a full disk.
    if (written >= 0 && errno == 0)
        errno = ENOSPC;
    return -1;
}

int qlrt_out_commit(QlrtOutFile& out, uint16_t rt_date)
{
    // Only an old file needs the new one on the medium before the rename:
    // a crash must not leave an empty file where the old one was.
    const bool replacing = platform::exact_path_exists(out.path);
    if (set_date(out.file, rt_date) != 0 || (replacing && platform::file_sync(out.file) != 0)) {
        const int cause = errno;
        qlrt_out_abandon(out);
        errno = cause;
        return -1;
    }
    platform::file_close(out.file);
    out.file = platform::kNoFile;
    if (platform::exact_file_rename(out.temporary, out.path) != 0) {
        const int cause = errno;
        platform::exact_file_delete(out.temporary);
        errno = cause;
        return -1;
    }
    return 0;
}

void qlrt_out_abandon(QlrtOutFile& out)
{
    if (out.file != platform::kNoFile)
        platform::file_close(out.file);
    out.file = platform::kNoFile;
    if (!out.temporary.empty())
        platform::exact_file_delete(out.temporary);
    out.temporary.clear();
}
