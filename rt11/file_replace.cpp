// A file's content replaced through a synced new file and a rename.
#include "rt11/file_replace.h"

#include <cerrno>

#include "platform/file_lock.h"
#include "rt11/shared_file.h"

namespace {

std::string new_name(const std::string& path, int attempt)
{
    return path + ".new" + (attempt == 0 ? std::string() : std::to_string(attempt));
}

platform::FileHandle create_beside(const std::string& path, std::string& name)
{
    for (int attempt = 0; attempt < kRtReplaceNames; ++attempt) {
        name = new_name(path, attempt);
        const platform::FileHandle file = platform::file_create_new(name);
        if (file != platform::kNoFile || errno != EEXIST)
            return file;
    }
    return platform::kNoFile;
}

bool write_all(platform::FileHandle file, std::span<const uint8_t> bytes)
{
    return platform::file_write(file, bytes.data(), bytes.size()) == static_cast<long>(bytes.size()) &&
           platform::file_sync(file) == 0;
}

// Removes the new file after a failure, keeping the failure's errno.
int give_up(platform::FileHandle file, const std::string& name, RtError& error)
{
    rt_file_failure(error, kRtErrDosWrite);
    platform::file_close(file);
    platform::file_delete(name);
    return -1;
}

}  // namespace

int rt_replace_file(const std::string& path, std::span<const uint8_t> bytes, bool lock,
                    platform::FileHandle& replaced, RtError& error)
{
    // A name that is a symbolic link keeps leading to the file: the new
    // one goes beside the file and takes its name and its permissions.
    const std::string target = platform::file_link_target(path);
    std::string name;
    const platform::FileHandle file = create_beside(target, name);
    if (file == platform::kNoFile)
        return rt_file_failure(error, kRtErrDosWrite);
    if ((lock && platform::file_lock_exclusive(file) != 0) || platform::file_take_permissions(file, target) != 0 ||
        !write_all(file, bytes) || platform::file_rename(name, target) != 0)
        return give_up(file, name, error);
    replaced = file;
    return 0;
}
