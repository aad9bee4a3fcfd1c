// The DOS-INFO window (F4 of the DOS panel): the current drive, its size
// and free space, what the listing holds and what is selected.
#pragma once

#include <cstdint>

// Kilobytes the info window shows for the listing's `blocks` 512-byte
// blocks: half of them and one more, so no blocks show as 1 KB.
uint32_t dos_listed_kb(uint32_t blocks);

// Opens the window over the right half of the screen, waits for one key,
// closes it and makes the DOS list area the viewport again.  Sizes are
// shown in full, not cut to 16 bits: today's disks hold far more than
// 64 MB.
void dos_show_info(int count);
