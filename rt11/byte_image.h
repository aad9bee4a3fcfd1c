// An image file read and written at any byte offset.
//
// A flat image holds 512-byte blocks one after another; a floppy kept in
// its physical sector order does not: its sectors are 128 or 256 bytes,
// placed by track, interleave and skew, and the file's length need not be
// whole blocks (an RX01 image is 256,256 bytes).  The devices that map
// such sectors stand on this record instead of on a block device.
//
// Bytes past the end of the file read as zeros; writing there makes the
// file longer.  The file opens for reading and writing where that is
// allowed, else for reading only (read_only; every write is refused with
// the write-protected status).  The record is a value: its copies share
// the open file, closed when the last copy goes; `lock` and `unlock` are
// the file's advisory lock.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "rt11/rt_error.h"

struct RtByteImage {
    std::string name;    // the path it was opened with
    uint64_t size = 0;   // the file's length when it was opened
    bool read_only = false;
    // 0; or -1 with code 7 (read) or 6 (write) and the system's errno, or
    // status 0x03 for a write on a read-only image.
    std::function<int(uint64_t offset, std::span<uint8_t> out, RtError& error)> read;
    std::function<int(uint64_t offset, std::span<const uint8_t> in, RtError& error)> write;
    // Makes every write so far durable: 0, or -1 with code 6 and errno.
    std::function<int(RtError& error)> sync;
    std::function<int()> lock;
    std::function<void()> unlock;
};

// Opens `path`.  0; or -1 with code 1 (a host file read) and the system's
// errno when it cannot be opened or measured.
int rt_open_byte_image(const std::string& path, RtByteImage& image, RtError& error);
