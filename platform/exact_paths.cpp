/*
 * Thin wrappers over POSIX calls that use the path exactly as given, with no case folding or DOS
 * name mapping; on failure they leave errno set and return kNoFile or -1.
 */
#include "platform/exact_paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

bool exact_path_exists(const std::string& path)
{
    struct stat st{};
    return lstat(path.c_str(), &st) == 0;
}

FileHandle exact_file_create_new(const std::string& path)
{
    // O_EXCL with O_NOFOLLOW fails when anything, even a dangling link, is already there; mode
    // 0666 is reduced by the umask.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    return fd < 0 ? kNoFile : fd;
}

int exact_file_rename(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : -1;
}

int exact_file_delete(const std::string& path)
{
    return unlink(path.c_str()) == 0 ? 0 : -1;
}

}  // namespace platform
