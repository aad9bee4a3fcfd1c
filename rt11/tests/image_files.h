// Image files for the device tests: whole files written and read back,
// numbered blocks, the simulator footer, and physical-order floppy images
// whose every sector names its own place.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

void write_whole_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> read_whole_file(const std::filesystem::path& path);

// `count` blocks, every byte of block b holding b + 1 (mod 256).
std::vector<uint8_t> numbered_blocks(uint32_t count);

// A 512-byte simulator footer: "simh", filler, and the CRC-32 of its first
// 508 bytes stored low byte first or (big_endian_sum) high byte first.
std::array<uint8_t, 512> simulator_footer(bool big_endian_sum);

// A floppy image in physical order (cylinder by cylinder, head 0 then head
// 1, sectors 1..n): every byte of a sector holds cylinder, head and sector
// in turn, so a read shows where it landed.
std::vector<uint8_t> marked_floppy(int tracks, int heads, int sectors);
bool holds_mark(const uint8_t* block, int cylinder, int head, int sector);

// Maps drive A: to a marked floppy image of the geometry, written as
// `image`, and makes the diskette service find it afresh.
void insert_marked_floppy(const std::filesystem::path& image, int tracks, int heads, int sectors);

// Where blocks of an 80-track, two-sided, ten-sector marked floppy lie in
// either layout (0 "MY/MZ", 1 "DY/DZ"), as a read must find them.
struct FloppyPlace {
    uint8_t layout;
    uint16_t block;
    int cylinder, head, sector;
};
const std::vector<FloppyPlace>& floppy_places();
