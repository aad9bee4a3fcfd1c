// Copying RT-11 files into the current DOS directory.
//
// The DOS file takes the RT-11 file's name and date, and every one of its
// blocks: its size is always the RT-11 length times 512.  It is written
// under a temporary name beside its final place and renamed there only
// when complete, so a failed or stopped copy leaves no partial file, and
// a file it replaces stays as it was until the new one is whole.
#pragma once

#include <cstdint>

#include "platform/files.h"

struct RtCopyBatch;
struct RtLine;
struct StopPoll;

// Reads `bytes` (a multiple of 512, at most one chunk of ten blocks) from
// `block` on and writes them to the file.  0, or -1 with error_code 0 (the
// user stopped; nothing of this chunk written), 7 (a block read failed) or
// 4 (the file write failed).  `poll` is the copy's keyboard look.
int rt_copy_blocks_to_file(platform::FileHandle file, uint16_t block, uint32_t bytes, StopPoll& poll);

// Stamps the open file with the RT-11 date (any year of the word, 1972 to
// 2099) and the current time of day.  A file without date keeps the stamp
// of its writing.
void rt_set_dos_file_time(platform::FileHandle file, uint16_t date);

// Copies the file of `line` into the current DOS directory as a file of
// `batch` (rt_batch_names.h), writing its progress lines, with the name
// it is written as, into the caller's open status box.  1 when the DOS
// file is complete; 0 when the user declined to overwrite or stopped, or
// after a message.
int rt_copy_file_to_dos(const RtLine& line, RtCopyBatch& batch);
// The same for a file copied on its own.
int rt_copy_file_to_dos(const RtLine& line);
