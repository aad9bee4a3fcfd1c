// An RT-11 disk-image file as a block device.
//
// Block b lies at byte 512 * b of the file (image_blocks.h).  The device
// opens an existing file and never creates one: for reading and writing,
// or for reading only when the file cannot be written or no permission bit
// lets anybody write it; a read-only device refuses every write with the
// write-protected status.  Its size is the file's whole blocks, up to the
// largest volume (65535 blocks).  Without a footer the limit is that
// largest volume, so a short image holds a volume longer than the file:
// its missing blocks read as zeros, and writing one makes the file longer.
// With a simulator footer the device ends in front of it and the footer is
// never written.
//
// The device owns its open file: every copy of the record shares it, and
// it is closed when the last copy goes.  `lock` takes the file's
// exclusive advisory lock for one change (-1 while another open of the
// file holds it), `unlock` gives it back.
#pragma once

#include <string>

#include "platform/files.h"
#include "rt11/block_device.h"

struct RtImageInfo {
    bool footer = false;  // the file ends in a simulator footer
    // The device's own handle, lent for looking (its length, say): valid
    // while a copy of the device lives, and never to be closed.
    platform::FileHandle file = platform::kNoFile;
};

// How far the device reaches into its file.
enum class RtImageReach : uint8_t {
    // An RT-11 volume's image: at most the largest volume, a short image
    // growing up to it.
    largest_volume,
    // Every whole block of the file however many there are, and nothing
    // past its end (before a footer, when it has one): a disk that holds
    // several partitions, each a window of it.
    whole_file,
};

// Opens the image file `path` as `device` (its name is the path).  0; or
// -1 with `error` when it cannot be opened or measured: code 1 (a host
// file read) with the system's errno, "DOS: File reading: No such file or
// directory".  `info`, when given, learns what the record does not say.
// A block request that the file refuses fails with code 7 or 6 and the
// system's errno.
int rt_open_image_device(const std::string& path, RtBlockDevice& device, RtError& error,
                         RtImageInfo* info = nullptr, RtImageReach reach = RtImageReach::largest_volume);
