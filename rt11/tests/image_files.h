// Image files for the device tests: whole files written and read back,
// numbered blocks, and the simulator footer.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

void write_file_bytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> read_file_bytes(const std::filesystem::path& path);

// `count` blocks, every byte of block b holding b + 1 (mod 256).
std::vector<uint8_t> numbered_blocks(uint32_t count);

// A 512-byte simulator footer: "simh", filler, and the CRC-32 of its first
// 508 bytes stored low byte first or (big_endian_sum) high byte first.
std::array<uint8_t, 512> simulator_footer(bool big_endian_sum);
