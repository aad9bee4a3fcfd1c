// A logical disk: a volume stored as a file inside another volume, seen as
// a device of its own.
//
// The window shows `length` blocks of the device underneath from block
// `first` on: its block b is block first + b below.  It is a fence: no
// request leaves it for the blocks around it, whatever the logical disk's
// own directory says; a request that reaches the fence has its blocks
// inside done and then fails with status 0x40 ("outside the disk"), as a
// floppy's blocks past its last track do.  The sums are made wide and
// never wrap round to a low block.  A window that reaches past the end of
// the device underneath leaves those blocks to that device's own refusal.
// Windows nest: a logical disk inside a logical disk is a window on a
// window.  Read-only flag, lock and flush are those of the device
// underneath.
#pragma once

#include <cstdint>

#include "rt11/block_device.h"

RtBlockDevice rt_window_device(RtBlockDevice below, uint32_t first, uint32_t length);
