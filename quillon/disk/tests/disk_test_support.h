// Small helpers for the block access tests: whole files, and
// physical-order floppy images whose every sector names its own place.
// Temporary folders come from tests/support/scratch_dir.h.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

std::vector<uint8_t> read_whole_file(const std::filesystem::path& path);
void write_whole_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// A floppy image in physical order (cylinder by cylinder, head 0 then head
// 1, sectors 1..n): every byte of a sector holds cylinder, head and sector
// in turn, so a read shows where it landed.
std::vector<uint8_t> marked_floppy(int tracks, int heads, int sectors);
bool holds_mark(const uint8_t* block, int cylinder, int head, int sector);
