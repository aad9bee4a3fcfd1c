/*
 * Wraps std::filesystem so that path checks and renames report failure in the program's way.
 */
#include "qlrt/host_paths.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

bool qlrt_path_exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(path), error);
}

int qlrt_rename_over(const std::string& from, const std::string& to)
{
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (!error)
        return 0;
    // The error code's value becomes errno, so callers read the cause there.
    errno = error.value();
    return -1;
}
