// A Linux file written from an RT-11 file, replacing an existing one only
// once it is whole.
//
// The data goes into a new temporary file created exclusively in the
// target folder; when it is all there, the file gets the RT-11 date, is
// synced when an old file is about to be replaced, and is renamed over the
// final name in one step.  A failed or stopped copy deletes the temporary
// file: the old file, if any, stays as it was.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/files.h"

struct QlrtOutFile {
    std::string path;       // the final name
    std::string temporary;  // the file being written
    platform::FileHandle file = platform::kNoFile;
};

// The path of `name` in `folder` (the current folder when empty).
std::string qlrt_path_in(const std::string& folder, const std::string& name);

// Creates the temporary file for `path`.  0; or -1 with errno set.
int qlrt_out_open(const std::string& path, QlrtOutFile& out);

// 0; or -1 with errno set.
int qlrt_out_write(QlrtOutFile& out, std::span<const uint8_t> bytes);

// Dates the file (an RT-11 date word; 0 leaves the time of the copy) and
// puts it in place.  0; or -1 with errno set, the temporary file deleted.
int qlrt_out_commit(QlrtOutFile& out, uint16_t rt_date);

// Closes and deletes the temporary file.
void qlrt_out_abandon(QlrtOutFile& out);
