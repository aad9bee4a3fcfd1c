// An open host file that every copy of a device record shares: the device
// kinds that lie on a file (an image, a physical-order floppy image, an
// ImageDisk file) keep one in their functions, and it is closed when the
// last copy of the record goes.
#pragma once

#include "platform/files.h"
#include "rt11/rt_error.h"

struct RtSharedFile {
    platform::FileHandle file;
    explicit RtSharedFile(platform::FileHandle handle) : file(handle) {}
    ~RtSharedFile() { platform::file_close(file); }
    RtSharedFile(const RtSharedFile&) = delete;
    RtSharedFile& operator=(const RtSharedFile&) = delete;

    // Takes `handle` in place of the file held now, which is closed (a file
    // rewritten under a new name goes on as the same device).
    void replace(platform::FileHandle handle)
    {
        platform::file_close(file);
        file = handle;
    }
};

// A failed host file request: -1, with the operation's code (kRtErrRead,
// kRtErrWrite, kRtErrDosRead, ...) and the system's errno as it is now.
int rt_file_failure(RtError& error, int code);
