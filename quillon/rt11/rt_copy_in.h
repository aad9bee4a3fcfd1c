// Copying one DOS file into the RT-11 volume the RT panel shows: the
// engine's add (rt11/rt_file_io.h, which keeps the safe order of the
// writes) with the panel's questions, progress box and messages.  The free
// areas are tried in the panel's line order.
#pragma once

#include <string>


struct RtCopyBatch;

// What became of one file.
inline constexpr int kRtNotCopied = 0;    // not copied: declined, stopped, or a failure shown; a batch stops
inline constexpr int kRtCopied = 1;       // in the volume
inline constexpr int kRtNameRefused = 2;  // no RT-11 name can be made of its name (shown); a batch goes on

// Copies the file `dos_name` (the host's UTF-8 name) of the current DOS
// directory into the volume as a file of `batch` (rt_batch_names.h),
// writing its progress lines, with the RT-11 name it is written as, into
// the caller's open status box (the viewport), then reloads the RT panel's
// lines.  kRtCopied, kRtNotCopied or kRtNameRefused.
int rt_copy_from_dos(const std::string& dos_name, RtCopyBatch& batch);
// The same for a file copied on its own.
int rt_copy_from_dos(const std::string& dos_name);
