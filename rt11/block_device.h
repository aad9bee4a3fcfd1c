// A block device: where an RT-11 volume's 512-byte blocks live.
//
// The engine reads and writes volumes only through this record, whatever
// holds the blocks: an image file, a floppy through a diskette service, a
// window into another device (a logical disk), or, in tests, a device that
// fails on purpose.  Each kind is a small file of its own that fills the
// record's functions; a device that wraps another keeps it inside its
// functions, so devices nest and are copied as values.
//
// Block numbers are the device's own, from 0 to blocks - 1.  A request
// that fails leaves the blocks before the failing one done and fills the
// RtError (code 7 for a read, 6 for a write, with the device's status).
// Copies of a record share what the device holds (an open file is closed
// when the last copy goes).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "rt11/rt_error.h"

struct RtBlockDevice {
    std::string name;         // what a message calls it: the image's path, "A:"
    uint32_t blocks = 0;      // the device's size as found when it was opened
    // The first block no request may touch.  Usually `blocks`; an image
    // file without a footer may be read and written up to the largest
    // volume (65535 blocks): a short image holds a volume longer than the
    // file, whose missing blocks read as zeros until written.
    uint32_t limit = 0;
    bool read_only = false;   // every write is refused (status 0x03)

    // `count` blocks from `first` into / out of 512 * count bytes.  Called
    // through rt_device_read / rt_device_write, a function may take the
    // shared checks as done: count > 0, the run below `limit`, the buffer
    // exactly 512 * count bytes, and no write on a read-only device.
    std::function<int(uint32_t first, uint32_t count, std::span<uint8_t> out, RtError& error)> read;
    std::function<int(uint32_t first, uint32_t count, std::span<const uint8_t> in, RtError& error)> write;
    // Takes the device's exclusive advisory lock for one change (0), or
    // fails (-1): errno EWOULDBLOCK when another program holds it, else
    // the system's cause (the image file is gone, cannot be read).
    // Devices without one leave it empty.
    std::function<int()> lock;
    std::function<void()> unlock;
    // Makes every write so far lasting, for a device that keeps its blocks
    // in memory and writes its file as a whole (an ImageDisk image): 0, or
    // -1 with the error and the writes still held.  Devices that write
    // through to their medium leave it empty.  rt_end_change calls it, so
    // every change made between rt_begin_change and rt_end_change reaches
    // the file; a program that writes without them calls rt_device_flush.
    std::function<int(RtError& error)> flush;
    // Makes every write so far durable on the medium, in the order made:
    // a write after the sync never reaches the medium before one in front
    // of it.  0, or -1 with the error.  Devices whose writes are durable
    // when done (a floppy) or that write their file as a whole on flush
    // (an ImageDisk image) leave it empty.
    std::function<int(RtError& error)> sync;
    // For a device that holds its blocks in memory (an ImageDisk image):
    // reads its file again when another program has rewritten it since,
    // unless writes of its own are not yet flushed.  Devices that read
    // their medium directly leave it empty.
    std::function<void()> refresh;
};

inline constexpr std::size_t kRtBlockBytes = 512;
// The most blocks an RT-11 volume can have: block numbers are 16-bit.
inline constexpr uint32_t kRtMaxVolumeBlocks = 65535;

// The calls through the record, with the checks every device shares.  A
// request no device can take (no function, a buffer too small for
// `count`) is refused before the device is asked (status 0x01), and so
// is every write on a read-only device (status 0x03).  A run that passes
// the device's limit has its blocks below the limit done first and then
// fails with status 0x40 ("outside the disk"), as block after block
// would.  A count of 0 does nothing and succeeds.
int rt_device_read(const RtBlockDevice& device, uint32_t first, uint32_t count, std::span<uint8_t> out,
                   RtError& error);
int rt_device_write(const RtBlockDevice& device, uint32_t first, uint32_t count, std::span<const uint8_t> in,
                    RtError& error);
// The device's flush; 0 at once for a device without one.
int rt_device_flush(const RtBlockDevice& device, RtError& error);
// The device's refresh; nothing for a device without one.  Every load of
// a directory (rt_read_segments) starts with it.
void rt_device_refresh(const RtBlockDevice& device);
// The device's sync (a barrier between writes that must reach the medium
// in order); 0 at once for a device without one.  -1 with code 6.
int rt_device_sync(const RtBlockDevice& device, RtError& error);
