// A small populated RT-11 volume for a first look at the file manager:
// text files, binary files, a protected file, free areas and a logical
// disk (a volume inside a file of extension DSK), all with real dates.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One directory entry of a volume to be written: a file with its data,
// or a free area of `free_blocks` blocks.
struct VolumeItem {
    std::string name;       // up to six characters, Radix-50 letters
    std::string extension;  // up to three
    std::vector<uint8_t> data;  // padded with zeros to whole blocks
    int year = 0;           // 0: no date
    int month = 0;
    int day = 0;
    bool is_protected = false;
    uint16_t free_blocks = 0;  // a free area when non-zero (name unused)
};

// The bytes of a volume of `total_blocks` blocks with a directory of
// `segments` segments (only the first used) holding the items in order,
// and a free area over whatever room is left after them.  Empty when the
// items do not fit in the volume or in one segment.
std::vector<uint8_t> build_rt_volume(uint16_t total_blocks, uint16_t segments,
                                     const std::vector<VolumeItem>& items);

// The demo volume's items and the volume itself (800 blocks).
std::vector<VolumeItem> demo_volume_items();
std::vector<uint8_t> demo_volume_bytes();
inline constexpr uint16_t kDemoVolumeBlocks = 800;

// Writes the bytes to a file; 0, or -1 when it cannot be written.
int write_file_bytes(const std::string& path, const std::vector<uint8_t>& bytes);
