// The index of a folder's folded names and the notices that keep it
// current (inotify).
//
// An index belongs to the folder itself (its device and inode), not to the
// path it was reached by: a folder renamed keeps its names, and a path
// that now leads to another folder finds that folder's own index or none.
// The watch is set before the folder is read, so that whatever changes
// while it is read arrives as a notice after it; a notice says whether its
// name is there afterwards, so applying the notices in order to what the
// read saw gives the folder as it is.
#include "platform/folder_index.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/dos_paths.h"
#include "platform/drives.h"

namespace platform {
namespace {

using Names = std::unordered_map<std::u32string, std::vector<std::string>>;

struct FolderIndex {
    dev_t device = 0;
    ino_t inode = 0;
    int watch = -1;
    Names by_name;   // folded name -> the real names that fold to it
    Names by_short;  // folded 8.3 display form -> the real names showing it
    uint64_t used = 0;
};

// Folders whose index is kept; the one used longest ago gives way.
constexpr std::size_t kFoldersKept = 4;

constexpr uint32_t kWatchMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_ONLYDIR;

struct Notices {
    bool tried = false;
    int fd = -1;  // the inotify instance, -1 when there is none
    std::vector<FolderIndex> folders;
    uint64_t clock = 0;
};

Notices notices;
std::size_t whole_reads = 0;

// File systems that report every change of a folder to a watcher on this
// machine.  A network or user-space file system is changed elsewhere too,
// unseen.
bool changes_all_reported(const std::string& dir) {
    struct statfs fs {};
    if (statfs(dir.c_str(), &fs) != 0) return false;
    switch (static_cast<uint32_t>(fs.f_type)) {
        case 0xEF53:      // ext2, ext3, ext4
        case 0x58465342:  // xfs
        case 0x9123683E:  // btrfs
        case 0x01021994:  // tmpfs
        case 0x858458F6:  // ramfs
        case 0x4D44:      // msdos, vfat
        case 0x2011BAB0:  // exfat
        case 0xF2F52010:  // f2fs
        case 0x794C7630:  // overlay
        case 0xCA451A4E:  // bcachefs
            return true;
        default:
            return false;
    }
}

void add_to(std::vector<std::string>& list, const std::string& name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

void remove_from(Names& names, const std::u32string& key, const std::string& name) {
    const auto it = names.find(key);
    if (it == names.end()) return;
    std::vector<std::string>& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), name), list.end());
    if (list.empty()) names.erase(it);
}

bool has_short_form(const std::string& name) { return !name.empty() && name[0] != '.'; }

void index_add(FolderIndex& index, const std::string& name) {
    if (name == "." || name == "..") return;
    add_to(index.by_name[fold_dos_name(name)], name);
    if (has_short_form(name)) add_to(index.by_short[fold_dos_name(short_display_name(name))], name);
}

void index_remove(FolderIndex& index, const std::string& name) {
    remove_from(index.by_name, fold_dos_name(name), name);
    if (has_short_form(name)) remove_from(index.by_short, fold_dos_name(short_display_name(name)), name);
}

// Every name of the folder into the index; false when it cannot be read.
// The folder read must be the one found at `device`/`inode`.
bool read_folder(const std::string& dir, FolderIndex& index, const struct stat* expected) {
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return false;
    struct stat st {};
    if (expected != nullptr &&
        (fstat(dirfd(d), &st) != 0 || st.st_dev != expected->st_dev || st.st_ino != expected->st_ino)) {
        closedir(d);
        return false;
    }
    ++whole_reads;
    while (const dirent* e = readdir(d)) index_add(index, e->d_name);
    closedir(d);
    return true;
}

void forget(std::size_t i, bool watch_gone) {
    if (!watch_gone) inotify_rm_watch(notices.fd, notices.folders[i].watch);
    notices.folders.erase(notices.folders.begin() + static_cast<std::ptrdiff_t>(i));
}

void forget_all() {
    while (!notices.folders.empty()) forget(notices.folders.size() - 1, false);
}

void apply_notice(const inotify_event& event, const std::string& name) {
    if (event.mask & IN_Q_OVERFLOW) {
        // Notices were lost: no index can be trusted any more.
        forget_all();
        return;
    }
    for (std::size_t i = 0; i < notices.folders.size(); ++i) {
        FolderIndex& index = notices.folders[i];
        if (index.watch != event.wd) continue;
        if (event.mask & (IN_IGNORED | IN_DELETE_SELF | IN_UNMOUNT)) {
            forget(i, (event.mask & IN_IGNORED) != 0);
        } else if (event.mask & (IN_CREATE | IN_MOVED_TO)) {
            index_add(index, name);
        } else if (event.mask & (IN_DELETE | IN_MOVED_FROM)) {
            index_remove(index, name);
        }
        return;
    }
}

// Applies every notice that has arrived.
void take_notices() {
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        const ssize_t n = read(notices.fd, buffer, sizeof buffer);
        if (n <= 0) return;  // none waiting (EAGAIN), or the instance failed
        std::size_t at = 0;
        while (at + sizeof(inotify_event) <= static_cast<std::size_t>(n)) {
            inotify_event event {};
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + sizeof event;
            const std::size_t room = std::min<std::size_t>(event.len, static_cast<std::size_t>(n) - at - sizeof event);
            apply_notice(event, std::string(name, strnlen(name, room)));
            at += sizeof event + event.len;
        }
    }
}

bool notices_available() {
    if (!notices.tried) {
        notices.tried = true;
        notices.fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    }
    return notices.fd >= 0;
}

// The kept index of the folder, made now when there is none; null when
// the folder cannot have one.
FolderIndex* index_of(const std::string& dir) {
    if (!notices_available()) return nullptr;
    take_notices();
    struct stat st {};
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
    for (FolderIndex& index : notices.folders) {
        if (index.device == st.st_dev && index.inode == st.st_ino) {
            index.used = ++notices.clock;
            return &index;
        }
    }
    if (!changes_all_reported(dir)) return nullptr;

    FolderIndex index;
    index.device = st.st_dev;
    index.inode = st.st_ino;
    index.watch = inotify_add_watch(notices.fd, dir.c_str(), kWatchMask);
    if (index.watch < 0) return nullptr;
    if (!read_folder(dir, index, &st)) {
        inotify_rm_watch(notices.fd, index.watch);
        return nullptr;
    }
    index.used = ++notices.clock;
    if (notices.folders.size() >= kFoldersKept) {
        const auto oldest = std::min_element(notices.folders.begin(), notices.folders.end(),
                                             [](const FolderIndex& a, const FolderIndex& b) { return a.used < b.used; });
        forget(static_cast<std::size_t>(oldest - notices.folders.begin()), false);
    }
    notices.folders.push_back(std::move(index));
    const uint64_t mine = notices.clock;
    // What changed while the folder was read.
    take_notices();
    for (FolderIndex& kept : notices.folders)
        if (kept.used == mine) return &kept;
    return nullptr;  // the folder went away meanwhile
}

bool find_in(const FolderIndex& index, const std::u32string& folded, const std::u32string& folded_plain,
             std::string& found) {
    for (const std::u32string* key : {&folded, &folded_plain}) {
        const auto it = index.by_name.find(*key);
        if (it != index.by_name.end()) {
            found = it->second.front();
            return true;
        }
    }
    // The panels show long names in their 8.3 form; that form names the
    // file as well, but only while no other name in the folder shares it,
    // so that no operation can land on the wrong file.
    const auto it = index.by_short.find(folded_plain);
    if (it != index.by_short.end() && it->second.size() == 1) {
        found = it->second.front();
        return true;
    }
    return false;
}

}  // namespace

bool folder_find_folded(const std::string& dir, const std::u32string& folded, const std::u32string& folded_plain,
                        std::string& found) {
    const std::string path = dir.empty() ? "/" : dir;
    if (const FolderIndex* index = index_of(path)) return find_in(*index, folded, folded_plain, found);
    FolderIndex once;
    return read_folder(path, once, nullptr) && find_in(once, folded, folded_plain, found);
}

std::size_t folder_reads() { return whole_reads; }

}  // namespace platform
