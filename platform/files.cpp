// DOS file services over POSIX calls.
//
// Opening never creates anything and never touches a device, pipe or
// socket: the name is checked with stat first, opened without blocking,
// and checked again on the open descriptor (the name may have changed in
// between).  Each open file remembers its drive so that a device failure
// in a later read or write reaches the critical-error hook with the right
// drive number.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <unordered_map>

#include "platform/critical_error.h"
#include "platform/dos_paths.h"

namespace platform {
namespace {

// Maps each descriptor to its DOS drive number for the critical-error hook; entries are added only
// by a successful open_regular and removed by file_close, so an unknown descriptor reports drive
// -1.
std::unordered_map<int, int> file_drives;

int drive_of_file(FileHandle file) {
    const auto it = file_drives.find(file);
    return it == file_drives.end() ? -1 : it->second;
}

// errno for a name that is there but is not a regular file.
int not_a_file_error(mode_t mode) { return S_ISDIR(mode) ? EISDIR : ENODEV; }

// Opens `path` with `flags` (plus O_NONBLOCK), accepting only a regular
// file, and makes the descriptor blocking again for ordinary I/O.
FileHandle open_regular(const std::string& path, int flags, mode_t mode, int drive) {
    // O_NONBLOCK keeps a FIFO swapped in after the stat from hanging the open, O_NOCTTY keeps a
    // terminal from becoming the controlling one, and O_CLOEXEC keeps the descriptor out of child
    // programs.
    const int fd = open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0) {
        // The hook learns whether the failed open asked for writing.
        report_device_failure(drive, (flags & O_ACCMODE) != O_RDONLY);
        return kNoFile;
    }
    struct stat st{};
    int error = 0;
    // Checked again on the descriptor, because the name may now point at something other than what
    // refuse_special saw.
    if (fstat(fd, &st) != 0) {
        error = errno;
    } else if (!S_ISREG(st.st_mode)) {
        error = not_a_file_error(st.st_mode);
    }
    if (error != 0) {
        close(fd);
        // close may change errno, so the reason is set after it.
        errno = error;
        return kNoFile;
    }
    const int status = fcntl(fd, F_GETFL);
    // Later reads and writes block as usual; if F_GETFL fails, the descriptor stays non-blocking.
    if (status >= 0) fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    file_drives[fd] = drive;
    return fd;
}

// Refuses, before any open, a name that exists as something other than a
// regular file (a FIFO would block, a device would be touched).
bool refuse_special(const std::string& path) {
    struct stat st{};
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        errno = not_a_file_error(st.st_mode);
        return true;
    }
    return false;
}

}  // namespace

FileHandle file_open(const std::string& name, OpenMode mode) {
    const std::string path = resolve_existing(name);
    if (path.empty()) {
        errno = ENOENT;
        return kNoFile;
    }
    if (refuse_special(path)) return kNoFile;
    // Every mode except read opens for reading and writing.
    const int flags = mode == OpenMode::read ? O_RDONLY : O_RDWR;
    return open_regular(path, flags, 0, drive_of_name(name));
}

// read_only tells the caller which way the file ended up open.
FileHandle file_open_update(const std::string& name, bool& read_only) {
    read_only = false;
    const std::string path = resolve_existing(name);
    if (path.empty()) {
        errno = ENOENT;
        return kNoFile;
    }
    if (refuse_special(path)) return kNoFile;
    struct stat st{};
    // With no write bit for anyone, the file goes straight to read-only.
    const bool marked_read_only =
        stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    if (!marked_read_only) {
        // Tried quietly: a refusal to write only means reading it is.
        const int fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        // The trial descriptor is closed and the file opened again through open_regular, so it
        // gets the type check and the drive record.
        if (fd >= 0) {
            close(fd);
            return open_regular(path, O_RDWR, 0, drive_of_name(name));
        }
        // A permission-like refusal such as EACCES or EROFS falls back to read-only without the
        // hook; any other error, such as EIO, goes through open_regular, which reports it.
        if (errno != EACCES && errno != EROFS && errno != EPERM && errno != ETXTBSY)
            return open_regular(path, O_RDWR, 0, drive_of_name(name));
    }
    read_only = true;
    return open_regular(path, O_RDONLY, 0, drive_of_name(name));
}

// Compares device and inode, so a hard link or a symlink to the open file counts as its name.
bool file_is_named(FileHandle file, const std::string& name) {
    const std::string path = resolve_existing(name);
    struct stat open_file{};
    struct stat named{};
    return !path.empty() && fstat(file, &open_file) == 0 && stat(path.c_str(), &named) == 0 &&
           open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

std::string file_link_target(const std::string& name) {
    const std::string path = resolve_existing(name);
    struct stat st{};
    // A name that is not itself a symlink, or that does not resolve, comes back unchanged.
    if (path.empty() || lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
    // realpath follows every link in the chain; a dangling link fails here and the name is
    // returned.
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr) return name;
    const std::string target = real;
    free(real);
    return target;
}

int file_take_permissions(FileHandle file, const std::string& name) {
    const std::string path = resolve_existing(name);
    struct stat st{};
    if (path.empty() || stat(path.c_str(), &st) != 0) return -1;
    // Copies the permission bits, setuid, setgid and sticky included, from the named file onto the
    // open one.
    return fchmod(file, st.st_mode & 07777);
}

FileHandle file_create(const std::string& name) {
    const std::string path = resolve_for_create(name);
    if (path.empty()) {
        errno = ENOENT;
        return kNoFile;
    }
    // refuse_special keeps O_TRUNC away from a device or FIFO.
    if (refuse_special(path)) return kNoFile;
    return open_regular(path, O_RDWR | O_CREAT | O_TRUNC, 0666, drive_of_name(name));
}

FileHandle file_create_new(const std::string& name) {
    const std::string path = resolve_for_create(name);
    if (path.empty()) {
        errno = ENOENT;
        return kNoFile;
    }
    // O_EXCL fails on any existing name, symlinks included, so no special file can be reached and
    // refuse_special is not needed.
    return open_regular(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0666, drive_of_name(name));
}

// Loops over short reads and EINTR until count, end of file or an error; bytes read before an
// error are still returned, after the hook has been told.
long file_read(FileHandle file, void* buffer, std::size_t count) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = read(file, bytes + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            report_device_failure(drive_of_file(file), false);
            return done > 0 ? static_cast<long>(done) : -1;
        }
        if (n == 0) break;  // end of the file
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long>(done);
}

long file_write(FileHandle file, const void* buffer, std::size_t count) {
    // Loops over short writes and EINTR; as in file_read, an error after some bytes still returns
    // that count.
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = write(file, bytes + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            report_device_failure(drive_of_file(file), true);
            // As on DOS, a full disk shows as fewer bytes written.
            return done > 0 ? static_cast<long>(done) : -1;
        }
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long>(done);
}

int file_seek(FileHandle file, int64_t offset) {
    // Positions count only from the start of the file; a negative one fails with EINVAL before
    // lseek.
    if (offset < 0) {
        errno = EINVAL;
        return -1;
    }
    if (lseek(file, static_cast<off_t>(offset), SEEK_SET) < 0) return -1;
    return 0;
}

int64_t file_length(FileHandle file) {
    struct stat st{};
    if (fstat(file, &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

int file_sync(FileHandle file) {
    if (fsync(file) != 0) {
        report_device_failure(drive_of_file(file), true);
        return -1;
    }
    return 0;
}

int file_sync_data(FileHandle file) {
    // Unlike file_sync, fdatasync may leave metadata such as times unflushed.
    if (fdatasync(file) != 0) {
        report_device_failure(drive_of_file(file), true);
        return -1;
    }
    return 0;
}

void file_close(FileHandle file) {
    // A negative handle is ignored; the map entry goes first, so a reused descriptor number gets a
    // fresh drive record.
    if (file < 0) return;
    file_drives.erase(file);
    close(file);
}

int file_delete(const std::string& name) {
    const std::string path = resolve_existing(name);
    // A name that does not resolve is reported to the hook too, with errno ENOENT.
    if (path.empty() || unlink(path.c_str()) != 0) {
        if (path.empty()) errno = ENOENT;
        report_device_failure(drive_of_name(name), true);
        return -1;
    }
    return 0;
}

int file_rename(const std::string& from, const std::string& to) {
    const std::string source = resolve_existing(from);
    const std::string target = resolve_for_create(to);
    // A name that does not resolve fails with ENOENT without reaching the hook; a failed rename is
    // reported against the source's drive.
    if (source.empty() || target.empty()) {
        errno = ENOENT;
        return -1;
    }
    if (rename(source.c_str(), target.c_str()) != 0) {
        report_device_failure(drive_of_name(from), true);
        return -1;
    }
    return 0;
}

bool file_exists(const std::string& name) {
    const std::string path = resolve_existing(name);
    struct stat st{};
    // Only regular files and directories count as existing.
    return !path.empty() && stat(path.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
}

int file_clear_readonly(const std::string& name) {
    const std::string path = resolve_existing(name);
    struct stat st{};
    if (path.empty()) {
        errno = ENOENT;
        return -1;
    }
    if (stat(path.c_str(), &st) != 0) return -1;
    // Adds only the owner's write bit; the group and other bits stay as they are.
    if (chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR) != 0) {
        report_device_failure(drive_of_name(name), true);
        return -1;
    }
    return 0;
}

int file_get_time(FileHandle file, uint16_t& date, uint16_t& time) {
    struct stat st{};
    if (fstat(file, &st) != 0) return -1;
    pack_dos_date_time(static_cast<int64_t>(st.st_mtime), date, time);
    return 0;
}

// The file's modification time; its access time stays.
static int set_modification_time(FileHandle file, std::time_t when) {
    struct timespec times[2];
    // UTIME_OMIT leaves the access time; the new modification time is set in whole seconds.
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = when;
    times[1].tv_nsec = 0;
    if (futimens(file, times) != 0) {
        report_device_failure(drive_of_file(file), true);
        return -1;
    }
    return 0;
}

int file_set_time(FileHandle file, uint16_t date, uint16_t time) {
    return set_modification_time(file, static_cast<std::time_t>(unpack_dos_date_time(date, time)));
}

int file_get_date_time(FileHandle file, DateTime& when) {
    struct stat st{};
    if (fstat(file, &st) != 0) return -1;
    std::tm local{};
    if (localtime_r(&st.st_mtime, &local) == nullptr) return -1;
    // A leap second (60) is no second of DateTime.
    when = DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec};
    return 0;
}

int file_set_date_time(FileHandle file, const DateTime& when) {
    std::tm local{};
    local.tm_year = when.year - 1900;
    local.tm_mon = when.month - 1;
    local.tm_mday = when.day;
    local.tm_hour = when.hour;
    local.tm_min = when.minute;
    local.tm_sec = when.second;
    // -1 lets mktime decide whether daylight saving time applies.
    local.tm_isdst = -1;
    return set_modification_time(file, mktime(&local));
}

}  // namespace platform
