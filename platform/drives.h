// DOS drives, directories and directory search on the Linux file system.
//
// Drive C: is the file system root.  QUILLON_DRIVES maps further letters to
// directories: "D=/home/me/rt;E=/mnt/usb".  Each drive keeps its own
// current directory; the process's working directory always follows the
// current drive's, so relative Linux names and started programs see it.
// Paths are shown the DOS way (C:\home\user).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr uint8_t kAttrReadOnly = 0x01;
inline constexpr uint8_t kAttrHidden = 0x02;
inline constexpr uint8_t kAttrSystem = 0x04;
inline constexpr uint8_t kAttrDirectory = 0x10;
inline constexpr uint8_t kAttrArchive = 0x20;

struct FindEntry {
    std::string name;        // the real host name, used for every operation
    std::string short_name;  // display form: at most 8 + "." + 3 code page 866 bytes
    uint8_t attr = 0;        // kAttr* bits
    uint16_t date = 0;       // DOS packed last-write date
    uint16_t time = 0;       // DOS packed last-write time
    uint64_t size = 0;       // bytes (0 for a directory)
};

struct FindState {
    std::vector<FindEntry> matches;
    std::size_t next = 0;
};

// DOS find first / find next.  The pattern is a directory part (DOS or
// Linux form) and a last component with DOS wildcards.  attr 0 finds
// regular files only, kAttrDirectory files and directories.  Devices,
// pipes and sockets are never found; names beginning with "." are hidden,
// except ".." outside a drive's root.  Results come in directory order.
// find_first returns 0 with the first match, or -1 (errno ENOENT: no
// match; other errno: the directory cannot be read).
int find_first(const std::string& pattern, uint8_t attr, FindState& state, FindEntry& entry);
int find_next(FindState& state, FindEntry& entry);

// DOS wildcard match of a name against a pattern, without regard to case:
// "*" and "?" within the base name and the extension (the part after the
// last dot) separately; "*.*" matches every name, "*" names without an
// extension.
bool dos_wildcard_match(std::string_view pattern, std::string_view name);

// The panel's display form of a host name: an 8.3 name already is its own
// form; a longer base keeps its first 7 characters and '~', a longer
// extension its first 3, inner dots of the base become '_'.  UTF-8
// Cyrillic shows as its code page 866 letters.  Never longer than 12.
std::string short_display_name(std::string_view host_name);

// Reads the drive table again (QUILLON_DRIVES and the process's working
// directory), forgetting every drive's current directory.  The table is
// read by itself on first use; tests call this after changing either.
void drives_reset();

// Current drive, 0 = A:.  Selecting a drive that does not exist leaves the
// current one unchanged and returns -1.
int current_drive();
int select_drive(int drive);
bool drive_exists(int drive);

// The drive's current directory without the drive and the leading
// backslash ("home\user"; "" at the root); DOS separators.  Names come as
// code page 866 text when every character has a code page 866 letter, else
// as the host's UTF-8 bytes; either form is taken back by every service.
std::string current_directory(int drive);
// Changes the current directory of the drive named in the path (or of the
// current drive): absolute, relative, "..".  Does not select the drive.
int change_directory(const std::string& path);

int make_directory(const std::string& path);
// Fails unless the directory is empty.
int remove_directory(const std::string& path);

struct FreeSpace {
    uint64_t available_clusters;
    uint64_t total_clusters;
    uint32_t bytes_per_sector;
    uint32_t sectors_per_cluster;
};
int drive_free_space(int drive, FreeSpace& space);

// The Linux path of a DOS-style or Linux name (relative names against the
// current directory of their drive).
std::string host_path(const std::string& name);
// The DOS form of a Linux path, "C:\home\user"; a path under a mapped
// drive's directory uses that drive.  Code page 866 as current_directory.
std::string dos_path(const std::string& host);

}  // namespace platform
