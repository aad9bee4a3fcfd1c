/*
 * Maps drive D: to a test folder through QUILLON_DRIVES and makes it current. The destructor
 * undoes this only once a map call has saved the old directory.
 */
#include "tests/support/mapped_drive.h"

#include <cstdlib>
#include <system_error>

#include "platform/drives.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDriveD = 3;

}  // namespace

MappedDrive::~MappedDrive()
{
    if (!mapped_)
        return;
    std::error_code ignored;
    fs::current_path(old_cwd_, ignored);
    unsetenv("QUILLON_DRIVES");
    platform::drives_reset();
}

int MappedDrive::map(const fs::path& folder)
{
    std::error_code error;
    // Only the first map saves the directory, so repeated calls still restore the original.
    if (!mapped_) {
        old_cwd_ = fs::current_path(error);
        if (error)
            return -1;
        mapped_ = true;
    }
    fs::current_path(folder, error);
    if (error)
        return -1;
    setenv("QUILLON_DRIVES", ("D=" + folder.string()).c_str(), 1);
    platform::drives_reset();
    return platform::select_drive(kDriveD) == 0 ? 0 : -1;
}
