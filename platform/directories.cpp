// Making and removing directories, and a drive's free space.
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

#include "platform/critical_error.h"
#include "platform/dos_paths.h"
#include "platform/drives.h"

namespace platform {

int make_directory(const std::string& path) {
    const std::string host = resolve_for_create(path);
    if (host.empty()) {
        errno = ENOENT;
        return -1;
    }
    if (mkdir(host.c_str(), 0777) != 0) {
        report_device_failure(drive_of_name(path), true);
        return -1;
    }
    return 0;
}

int remove_directory(const std::string& path) {
    const std::string host = resolve_existing(path);
    if (host.empty()) {
        errno = ENOENT;
        return -1;
    }
    // rmdir refuses a directory with entries in it, as DOS does; a
    // symbolic link to a directory is no directory of this one to remove.
    if (rmdir(host.c_str()) != 0) {
        report_device_failure(drive_of_name(path), true);
        return -1;
    }
    return 0;
}

int drive_free_space(int drive, FreeSpace& space) {
    if (!drive_exists(drive)) {
        errno = ENODEV;
        return -1;
    }
    const std::string name = std::string(1, static_cast<char>('A' + drive)) + ":";
    struct statvfs fs{};
    if (statvfs(host_path(name).c_str(), &fs) != 0) {
        report_device_failure(drive, false);
        return -1;
    }
    // Counted the DOS way: clusters of sectors.  A block size that is a
    // multiple of 512 becomes that many 512-byte sectors per cluster.
    const uint64_t block = fs.f_frsize != 0 ? fs.f_frsize : fs.f_bsize;
    if (block >= 512 && block % 512 == 0) {
        space.bytes_per_sector = 512;
        space.sectors_per_cluster = static_cast<uint32_t>(block / 512);
    } else {
        space.bytes_per_sector = static_cast<uint32_t>(block);
        space.sectors_per_cluster = 1;
    }
    space.available_clusters = static_cast<uint64_t>(fs.f_bavail);
    space.total_clusters = static_cast<uint64_t>(fs.f_blocks);
    return 0;
}

}  // namespace platform
