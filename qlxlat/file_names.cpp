// Directory parts, side file names and temporary names.
#include "qlxlat/file_names.h"

#include <cstdio>

namespace xlat {

namespace {

// Index where the last component starts: after the last "/" or "\", else after a drive "X:", else
// 0. For example, "C:\X\A.BAS" gives 5.
std::string::size_type base_start(const std::string& path)
{
    const auto slash = path.find_last_of("/\\");
    if (slash != std::string::npos)
        return slash + 1;
    // "D:NAME": the drive's current directory
    if (path.size() >= 2 && path[1] == ':')
        return 2;
    return 0;
}

}  // namespace

std::string directory_part(const std::string& path)
{
    return path.substr(0, base_start(path));
}

std::string side_file_name(const std::string& path)
{
    const auto start = base_start(path);
    const auto dot = path.find_last_of('.');
    // A dot before start lies in a directory name, as in "/tmp/dir.d/name", so the file counts as
    // having no extension and ".~" goes on the end.
    if (dot == std::string::npos || dot < start)
        return path + ".~";
    return path.substr(0, dot) + ".~" + path.substr(dot + 1);
}

std::string temp_file_name(const std::string& directory, uint32_t n)
{
    char name[16];
    // The modulo keeps the number to five digits, so the name is always 11 characters and fits the
    // buffer.
    std::snprintf(name, sizeof name, "cd%05u.tmp", static_cast<unsigned>(n % 100000u));
    return directory + name;
}

}  // namespace xlat
