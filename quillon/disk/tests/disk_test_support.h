// Small helpers for the block access tests: temporary folders, whole files,
// and physical-order floppy images whose every sector names its own place.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct ScratchDir {
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::filesystem::path path;
};

std::vector<uint8_t> read_whole_file(const std::filesystem::path& path);
void write_whole_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// A floppy image in physical order (cylinder by cylinder, head 0 then head
// 1, sectors 1..n): every byte of a sector holds cylinder, head and sector
// in turn, so a read shows where it landed.
std::vector<uint8_t> marked_floppy(int tracks, int heads, int sectors);
bool holds_mark(const uint8_t* block, int cylinder, int head, int sector);
