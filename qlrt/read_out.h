// Reading an RT-11 file out for get and cat: every block as it is, or in
// text mode its Linux text (text_mode.h), recoded to UTF-8 when a
// character set is given (charsets.h).
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "qlrt/command_line.h"
#include "rt11/rt_progress.h"
#include "rt11/rt_volume.h"
#include "rt11/rt_walker.h"

// Takes the next bytes for the Linux side: 0, or -1 with errno set.
using QlrtWrite = std::function<int(std::span<const uint8_t> bytes)>;

// Reads `file` of the volume and hands what it holds to `write`.  0; or -1
// with code 7 (a block read failed), 4 with the errno of a failed write,
// or 0 when progress.stop stopped it.
int qlrt_read_out(const RtVolume& volume, const RtEntryView& file, const QlrtOptions& options,
                  const QlrtWrite& write, const RtProgress& progress, RtError& error);
