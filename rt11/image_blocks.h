// Blocks of an RT-11 disk-image file.
//
// Block b lies at byte 512 * b.  Images are often shorter than the volume
// their directory describes (a simulator writes only what was used, dumps
// get cut): a block read beyond the end reads as zero bytes, and a block
// written there makes the file longer.  An image written by a simulator may
// end with a 512-byte footer ("simh" in its first four bytes, a CRC-32 of
// the 508 bytes before it in its last four); such a disk ends in front of
// the footer, and blocks from there on are refused so that the footer is
// never overwritten.
#pragma once

#include <cstdint>
#include <span>

#include "platform/files.h"

struct ImageGeometry {
    uint16_t blocks;  // blocks of the disk (at most 65535)
    bool footer;      // a footer follows them
};

// Blocks and footer of an open image file.  -1 when its length cannot be
// read.
int image_measure(platform::FileHandle file, ImageGeometry& geometry);
// The same without the largest volume's bound: every whole block of the
// file in front of a footer (a disk of several partitions).
int image_measure_whole(platform::FileHandle file, uint32_t& blocks, bool& footer);

// True when the 512 bytes are a simulator footer.
bool image_is_footer(std::span<const uint8_t> tail);

// One 512-byte block (absolute block number).  `limit` is the first block
// that may not be touched (the footer, or just past the largest volume).
int image_read_block(platform::FileHandle file, uint32_t block, uint32_t limit, std::span<uint8_t> out);
int image_write_block(platform::FileHandle file, uint32_t block, uint32_t limit, std::span<const uint8_t> in);

// A run of `count` consecutive blocks from `first` in one seek and one
// transfer: what a copy moves in its chunks, without a system call pair
// per block.  The whole run must lie below `limit`; the result is the same
// as block after block.
int image_read_run(platform::FileHandle file, uint32_t first, uint32_t count, uint32_t limit,
                   std::span<uint8_t> out);
int image_write_run(platform::FileHandle file, uint32_t first, uint32_t count, uint32_t limit,
                    std::span<const uint8_t> in);
