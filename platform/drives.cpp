// Drive letters, each drive's current directory, and the mapping between
// DOS-style names and Linux paths.
//
// The table is read once, on first use: C: is "/", QUILLON_DRIVES adds
// letters ("D=/home/me/rt;E=/mnt/usb", each an existing directory).  The
// drive holding the process's working directory at that moment becomes the
// current drive.  Current directories are kept as the path below the
// drive's root ("home/user"), and the process's working directory follows
// the current drive's so that relative Linux names and started programs see
// the directory the panel shows.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

#include "platform/dos_paths.h"
#include "platform/drives.h"
#include "platform/process.h"

namespace platform {
namespace {

constexpr int kDriveCount = 26;
constexpr int kDriveC = 2;

struct DriveTable {
    bool loaded = false;
    std::array<std::string, kDriveCount> root;  // "" = no such drive
    std::array<std::string, kDriveCount> below;  // current directory below the root
    int current = kDriveC;
};

DriveTable table;

bool is_directory(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string real_directory(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr) return "";
    std::string out = real;
    std::free(real);
    return is_directory(out) ? out : "";
}

std::string join_below(int drive, const std::vector<std::string>& parts) {
    std::string path = table.root[drive] == "/" ? "" : table.root[drive];
    for (const std::string& p : parts) path += "/" + p;
    return path.empty() ? "/" : path;
}

std::string drive_host_directory(int drive) {
    return join_below(drive, path_components(table.below[drive]));
}

void load_mapping() {
    const std::optional<std::string> mapping = env_get("QUILLON_DRIVES");
    if (!mapping) return;
    std::size_t start = 0;
    while (start <= mapping->size()) {
        std::size_t end = mapping->find(';', start);
        if (end == std::string::npos) end = mapping->size();
        const std::string item = mapping->substr(start, end - start);
        start = end + 1;
        if (item.size() < 3 || item[1] != '=') continue;
        const char letter = item[0];
        int drive = -1;
        if (letter >= 'A' && letter <= 'Z') drive = letter - 'A';
        if (letter >= 'a' && letter <= 'z') drive = letter - 'a';
        if (drive < 0 || drive == kDriveC) continue;  // C: is always the root
        table.root[drive] = real_directory(item.substr(2));
    }
}

DriveTable& drives() {
    if (table.loaded) return table;
    table = DriveTable{};
    table.loaded = true;
    table.root[kDriveC].assign(1, '/');  // (a literal assignment trips a false -Wrestrict in GCC 12 at -O2)
    load_mapping();
    char buffer[4096];
    if (getcwd(buffer, sizeof buffer) != nullptr) {
        std::string below;
        table.current = drive_of_host_path(normalise_host_path(buffer), below);
        table.below[table.current] = below;
    } else if (chdir("/") != 0) {
        // Nothing left to fall back to; C:\ stays the recorded directory.
    }
    return table;
}

bool has_drive_prefix(std::string_view name) {
    return name.size() >= 2 && name[1] == ':' &&
           ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

int letter_drive(char letter) {
    return letter >= 'a' ? letter - 'a' : letter - 'A';
}

// The path of `host` below the root of `drive`, if it lies there.
bool below_root(int drive, const std::string& host, std::string& below) {
    const std::string& root = table.root[drive];
    if (root.empty()) return false;
    if (root == "/") {
        below = host.substr(1);
        return true;
    }
    if (host == root) {
        below.clear();
        return true;
    }
    if (host.size() > root.size() && host.compare(0, root.size(), root) == 0 &&
        host[root.size()] == '/') {
        below = host.substr(root.size() + 1);
        return true;
    }
    return false;
}

}  // namespace

void drives_reset() {
    table.loaded = false;
    drives();
}

int drive_of_host_path(const std::string& host, std::string& below_path) {
    DriveTable& t = drives();
    int best = kDriveC;
    std::size_t best_length = 0;
    below_path = host.size() > 1 ? host.substr(1) : "";
    for (int d = 0; d < kDriveCount; ++d) {
        std::string below;
        if (d == kDriveC || !below_root(d, host, below)) continue;
        if (t.root[d].size() > best_length) {
            best = d;
            best_length = t.root[d].size();
            below_path = below;
        }
    }
    return best;
}

int drive_of_name(const std::string& name) {
    DriveTable& t = drives();
    if (has_drive_prefix(name)) return letter_drive(name[0]);
    if (!name.empty() && name[0] == '/') {
        std::string below;
        return drive_of_host_path(normalise_host_path(name), below);
    }
    return t.current;
}

std::string map_dos_name(const std::string& given, bool decode) {
    DriveTable& t = drives();
    const std::string name = decode ? host_name_bytes(given) : given;
    if (!name.empty() && name[0] == '/') return normalise_host_path(name);
    int drive = t.current;
    std::string_view rest = name;
    if (has_drive_prefix(name)) {
        drive = letter_drive(name[0]);
        rest.remove_prefix(2);
    }
    if (t.root[drive].empty()) return "";
    std::vector<std::string> parts;
    if (rest.empty() || (rest[0] != '/' && rest[0] != '\\')) parts = path_components(t.below[drive]);
    for (const std::string& c : path_components(rest)) {
        if (c == ".") continue;
        if (c == "..") {
            // A drive's root has no parent: ".." there stays at the root.
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(c);
    }
    return join_below(drive, parts);
}

std::string host_path(const std::string& name) { return map_dos_name(name, true); }

std::string dos_path(const std::string& host) {
    drives();
    std::string below;
    const std::string absolute = normalise_host_path(host_name_bytes(host));
    const int drive = drive_of_host_path(absolute, below);
    std::string out;
    out += static_cast<char>('A' + drive);
    out += ":\\";
    for (const char c : below) out += c == '/' ? '\\' : c;
    return display_text(out);
}

int current_drive() { return drives().current; }

bool drive_exists(int drive) {
    DriveTable& t = drives();
    return drive >= 0 && drive < kDriveCount && !t.root[drive].empty() && is_directory(t.root[drive]);
}

int select_drive(int drive) {
    DriveTable& t = drives();
    if (!drive_exists(drive)) {
        errno = ENODEV;
        return -1;
    }
    if (chdir(drive_host_directory(drive).c_str()) != 0) {
        // The drive's directory went away meanwhile: its root serves.
        if (chdir(t.root[drive].c_str()) != 0) return -1;
        t.below[drive].clear();
    }
    t.current = drive;
    return 0;
}

std::string current_directory(int drive) {
    DriveTable& t = drives();
    if (drive < 0 || drive >= kDriveCount) return "";
    std::string out;
    for (const char c : t.below[drive]) out += c == '/' ? '\\' : c;
    return display_text(out);
}

int change_directory(const std::string& path) {
    DriveTable& t = drives();
    const int drive = drive_of_name(host_name_bytes(path));
    if (!drive_exists(drive)) {
        errno = ENODEV;
        return -1;
    }
    const std::string host = normalise_host_path(resolve_existing(path));
    struct stat st{};
    if (stat(host.c_str(), &st) != 0) return -1;
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return -1;
    }
    std::string below;
    if (!below_root(drive, host, below)) {
        errno = ENOENT;
        return -1;
    }
    if (drive == t.current && chdir(host.c_str()) != 0) return -1;
    t.below[drive] = below;
    return 0;
}

}  // namespace platform
