// DOS find first / find next over a Linux directory.
//
// The whole directory is read at find_first (DOS keeps its search position
// in the caller's buffer; here the caller's FindState holds the matches),
// so a directory that changes during the listing cannot confuse it.  Only
// regular files and directories are found; the type is learned with stat,
// which never opens the entry, so a FIFO or a device name cannot block.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/critical_error.h"
#include "platform/dos_paths.h"
#include "platform/drives.h"
#include "platform/files.h"

namespace platform {
namespace {

// Splits a pattern into its directory and its last component: "C:\X\*.*"
// gives "C:\X\" and "*.*", "D:*.TXT" gives "D:" and "*.TXT", "*.*" gives ""
// (the current directory) and "*.*".
void split_pattern(const std::string& pattern, std::string& directory, std::string& last) {
    std::size_t cut = pattern.find_last_of("/\\");
    if (cut == std::string::npos) {
        cut = pattern.size() >= 2 && pattern[1] == ':' ? 2 : 0;
    } else {
        cut += 1;
    }
    directory = pattern.substr(0, cut);
    last = pattern.substr(cut);
}

// True when the directory is the root of the drive that holds it: DOS
// gives no ".." there.
bool is_drive_root(const std::string& host_directory) {
    std::string below;
    drive_of_host_path(normalise_host_path(host_directory), below);
    return below.empty();
}

void fill_entry(const std::string& name, const struct stat& st, FindEntry& entry) {
    entry.name = name;
    entry.short_name = name == ".." ? ".." : short_display_name(name);
    if (S_ISDIR(st.st_mode)) {
        entry.attr = kAttrDirectory;
        entry.size = 0;
    } else {
        // DOS marks files not yet backed up with the archive bit; every
        // file here is shown so.  No write permission for the owner is the
        // read-only attribute (file_clear_readonly gives it back).
        entry.attr = kAttrArchive;
        if ((st.st_mode & S_IWUSR) == 0) entry.attr |= kAttrReadOnly;
        entry.size = static_cast<uint64_t>(st.st_size);
    }
    pack_dos_date_time(static_cast<int64_t>(st.st_mtime), entry.date, entry.time);
}

bool matches(const std::string& pattern, const std::string& name, const std::string& short_name) {
    if (name == "..") return pattern == ".." || dos_wildcard_match(pattern, "..");
    return dos_wildcard_match(pattern, name) || dos_wildcard_match(pattern, short_name);
}

}  // namespace

int find_first(const std::string& pattern, uint8_t attr, FindState& state, FindEntry& entry) {
    state = FindState{};
    std::string directory;
    std::string last;
    split_pattern(pattern, directory, last);
    if (last.empty()) last = "*.*";
    const std::string host = directory.empty() ? resolve_existing(".") : resolve_existing(directory);
    if (host.empty()) {
        errno = ENOENT;
        return -1;
    }
    DIR* dir = opendir(host.c_str());
    if (dir == nullptr) {
        report_device_failure(drive_of_name(pattern), false);
        return -1;
    }
    const bool want_directories = (attr & kAttrDirectory) != 0;
    const bool root = is_drive_root(host);
    const int dir_fd = dirfd(dir);
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || (name == ".." && (root || !want_directories))) continue;
        if (name != ".." && (name[0] == '.' || unsafe_host_name(name))) continue;
        struct stat st{};
        // stat follows symbolic links: a link to a file or directory is
        // that file or directory; a broken link fails here and is skipped.
        if (fstatat(dir_fd, name.c_str(), &st, 0) != 0) continue;
        const bool is_dir = S_ISDIR(st.st_mode);
        if (!(S_ISREG(st.st_mode) || (is_dir && want_directories))) continue;
        FindEntry found;
        fill_entry(name, st, found);
        if (matches(last, found.name, found.short_name)) state.matches.push_back(std::move(found));
    }
    closedir(dir);
    return find_next(state, entry);
}

int find_next(FindState& state, FindEntry& entry) {
    if (state.next >= state.matches.size()) {
        errno = ENOENT;
        return -1;
    }
    entry = state.matches[state.next++];
    return 0;
}

}  // namespace platform
