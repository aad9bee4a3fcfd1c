// Volumes initialized and written by the RT-11 system itself (reference/,
// with the system's own DIR/FULL of each), for comparing what this program
// writes and reads with the real thing.  Their boot block is zeroed.
//
//   rl01_init.dsk  a 10,225-block image taken for an RL01, initialized:
//                  16 segments, one empty area of 10,172 blocks
//   rx50_ref.dsk   an 800-block RX50, 4 segments: ALPHA.DAT (10 blocks), an
//                  empty area of 3 (BETA.TXT deleted), GAMMA.SAV (25,
//                  protected), an empty area of 748
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

std::filesystem::path reference_volume_path(const char* name);
// The whole image; empty when it cannot be read (the test then fails on it).
std::vector<uint8_t> reference_volume(const char* name);
