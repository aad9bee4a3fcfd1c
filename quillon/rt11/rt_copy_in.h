// Copying one DOS file into the RT-11 volume the RT panel shows.
//
// The volume changes in this order: the file's data blocks, inside the
// free area chosen for it (still free on disk while they are written),
// then the directory segment with the new entry, which is the moment the
// file exists.  A copy that fails or is stopped before that leaves the
// directory as it was.
#pragma once

#include <string>

#include "platform/files.h"

struct RtAllocation;
struct RtCopyBatch;

// The DOS file's data into the allocated blocks, in chunks of ten blocks
// through transfer_buffer; the last block is padded with zero bytes.  1
// when exactly the allocated blocks were written; 0 when the user stopped
// (error_code 0), a block write failed (error_code 6, message shown) or
// the file gave fewer blocks than allocated (message shown).  Data beyond
// the allocation (a file that grew since its size was taken) is not
// written.
int rt_write_file_data(const RtAllocation& allocation, platform::FileHandle file);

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
