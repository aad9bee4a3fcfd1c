// Drive D: mapped to a folder and made the current drive, with that folder
// as the current directory: the DOS side a test works in.  The process's
// working directory, its drive table and QUILLON_DRIVES are put back when
// the object goes.
#pragma once

#include <filesystem>

class MappedDrive {
public:
    MappedDrive() = default;
    ~MappedDrive();
    MappedDrive(const MappedDrive&) = delete;
    MappedDrive& operator=(const MappedDrive&) = delete;

    // 0, or -1 when the folder cannot be made current or D: not selected.
    int map(const std::filesystem::path& folder);

private:
    std::filesystem::path old_cwd_;
    bool mapped_ = false;
};
