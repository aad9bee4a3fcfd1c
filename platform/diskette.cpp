// The BIOS diskette service over floppy images and floppy devices.
//
// A drive's medium is found the first time the drive is used, and again at
// every reset.  Sector (cylinder c, head h, sector s) of a medium with H
// heads and S sectors per track lies at byte ((c * H + h) * S + s - 1) *
// 512: the physical order in which the tracks pass under the heads.
#include "platform/diskette.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

#include "platform/bios_data.h"
#include "platform/process.h"

namespace platform {
namespace {

constexpr int kSectorBytes = 512;

struct KnownSize {
    uint64_t bytes;
    DisketteGeometry geometry;
};

// 409 600 bytes could also be 40 x 2 x 10; the single-sided 80-track
// floppy is the one RT-11 systems write, so that one it is.
constexpr KnownSize kKnownSizes[] = {
    {163840, {40, 1, 8}},   {184320, {40, 1, 9}},   {327680, {40, 2, 8}},
    {368640, {40, 2, 9}},   {409600, {80, 1, 10}},  {655360, {80, 2, 8}},
    {737280, {80, 2, 9}},   {819200, {80, 2, 10}},  {1228800, {80, 2, 15}},
    {1474560, {80, 2, 18}}, {2949120, {80, 2, 36}},
};

struct Medium {
    bool looked = false;  // the mapping has been tried since the last reset
    int fd = -1;
    bool writable = false;
    DisketteGeometry geometry{0, 0, 0};
};

std::array<Medium, 2> media;

void close_medium(Medium& m) {
    if (m.fd >= 0) close(m.fd);
    m = Medium{};
}

bool parse_number(const std::string& text, std::size_t& at, int& value) {
    const std::size_t start = at;
    long v = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        v = v * 10 + (text[at] - '0');
        if (v > 100000) return false;
        ++at;
    }
    value = static_cast<int>(v);
    return at > start;
}

int64_t medium_size(int fd, const struct stat& st) {
    if (S_ISREG(st.st_mode)) return static_cast<int64_t>(st.st_size);
    const off_t end = lseek(fd, 0, SEEK_END);
    return end < 0 ? -1 : static_cast<int64_t>(end);
}

// Opens the medium of a drive as its mapping names it.  Only a regular
// file or a block device is taken: a pipe or a character device could
// block or be touched by the open.
void open_medium(int drive, Medium& m) {
    m.looked = true;
    const std::optional<std::string> value = env_get(diskette_mapping_variable(drive));
    const DisketteMapping mapping =
        parse_diskette_mapping(value && !value->empty() ? *value : (drive == 0 ? "/dev/fd0" : "/dev/fd1"));
    if (mapping.has_geometry && !mapping.geometry_valid) return;

    struct stat st{};
    if (stat(mapping.path.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISBLK(st.st_mode))) return;
    // An image without any write permission bit is a diskette with its
    // write-protect tab set, whoever runs the program.
    bool writable = !S_ISREG(st.st_mode) || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    const int base_flags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = writable ? open(mapping.path.c_str(), O_RDWR | base_flags) : -1;
    if (fd < 0) {
        writable = false;
        fd = open(mapping.path.c_str(), O_RDONLY | base_flags);
    }
    if (fd < 0) return;
    if (fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISBLK(st.st_mode))) {
        close(fd);
        return;
    }
    DisketteGeometry geometry = mapping.geometry;
    if (!mapping.has_geometry) {
        const int64_t size = medium_size(fd, st);
        if (size < 0 || diskette_geometry_for_size(static_cast<uint64_t>(size), geometry) != 0) {
            close(fd);
            return;
        }
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    m.fd = fd;
    m.writable = writable;
    m.geometry = geometry;
}

Medium& medium_of(int drive) {
    Medium& m = media[static_cast<std::size_t>(drive)];
    if (!m.looked) open_medium(drive, m);
    return m;
}

uint8_t io_failure_status(int error, bool writing) {
    switch (error) {
    case ENOMEDIUM:
    case ENXIO:
    case ENODEV:
        return kDisketteTimeout;
    case EROFS:
    case EACCES:
    case EPERM:
    case EBADF:  // a descriptor opened for reading only
        return writing ? kDisketteWriteProtected : kDisketteControllerFailure;
    case EIO:
        return writing ? kDisketteControllerFailure : kDisketteCrcError;
    default:
        return kDisketteControllerFailure;
    }
}

uint8_t transfer(Medium& m, bool writing, int head, int cylinder, int sector, int count, uint8_t* buffer) {
    const DisketteGeometry& g = m.geometry;
    if (head < 0 || head >= g.heads || cylinder < 0 || cylinder >= g.tracks || sector < 1 ||
        sector + count - 1 > g.sectors) {
        return kDisketteSectorNotFound;
    }
    if (writing && !m.writable) return kDisketteWriteProtected;
    const int64_t index = (static_cast<int64_t>(cylinder) * g.heads + head) * g.sectors + (sector - 1);
    const off_t offset = static_cast<off_t>(index * kSectorBytes);
    const std::size_t bytes = static_cast<std::size_t>(count) * kSectorBytes;
    std::size_t done = 0;
    while (done < bytes) {
        const ssize_t n = writing ? pwrite(m.fd, buffer + done, bytes - done, offset + static_cast<off_t>(done))
                                  : pread(m.fd, buffer + done, bytes - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return io_failure_status(errno, writing);
        }
        // A mapping may promise more sectors than a short image holds.
        if (n == 0) return kDisketteSectorNotFound;
        done += static_cast<std::size_t>(n);
    }
    return kDisketteOk;
}

uint8_t serve(int function, int drive, int head, int cylinder, int sector, int count, uint8_t* buffer) {
    if (drive < 0 || drive > 1) return kDisketteBadRequest;
    if (function == kDisketteReset) {
        close_medium(media[static_cast<std::size_t>(drive)]);
        return medium_of(drive).fd >= 0 ? kDisketteOk : kDisketteTimeout;
    }
    if (function != kDisketteRead && function != kDisketteWrite) return kDisketteBadRequest;
    Medium& m = medium_of(drive);
    if (m.fd < 0) return kDisketteTimeout;
    if (buffer == nullptr || count < 1 || count > 255) return kDisketteBadRequest;
    return transfer(m, function == kDisketteWrite, head, cylinder, sector, count, buffer);
}

}  // namespace

int diskette_geometry_for_size(uint64_t bytes, DisketteGeometry& geometry) {
    for (const KnownSize& k : kKnownSizes) {
        if (k.bytes == bytes) {
            geometry = k.geometry;
            return 0;
        }
    }
    return -1;
}

const char* diskette_mapping_variable(int drive) { return drive == 0 ? "QUILLON_FDA" : "QUILLON_FDB"; }

DisketteMapping parse_diskette_mapping(const std::string& text) {
    DisketteMapping mapping;
    mapping.path = text;
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos) return mapping;
    std::size_t at = colon + 1;
    int values[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            if (at >= text.size() || text[at] != ',') return mapping;
            ++at;
        }
        if (!parse_number(text, at, values[k])) return mapping;
    }
    if (at != text.size()) return mapping;
    mapping.path = text.substr(0, colon);
    mapping.has_geometry = true;
    mapping.geometry = {values[0], values[1], values[2]};
    mapping.geometry_valid = values[0] >= 1 && values[0] <= 255 && values[1] >= 1 && values[1] <= 2 &&
                             values[2] >= 1 && values[2] <= 63;
    return mapping;
}

uint8_t diskette_service(int function, int drive, int head, int cylinder, int sector, int count,
                         uint8_t* buffer) {
    const uint8_t status = serve(function, drive, head, cylinder, sector, count, buffer);
    bda_write(kBdaDisketteStatus, status);
    return status;
}

int diskette_geometry(int drive, DisketteGeometry& geometry) {
    if (drive < 0 || drive > 1) return -1;
    const Medium& m = medium_of(drive);
    if (m.fd < 0) return -1;
    geometry = m.geometry;
    return 0;
}

bool diskette_write_protected(int drive) {
    if (drive < 0 || drive > 1) return false;
    const Medium& m = medium_of(drive);
    return m.fd >= 0 && !m.writable;
}

void diskette_close_all() {
    for (Medium& m : media) close_medium(m);
}

}  // namespace platform
