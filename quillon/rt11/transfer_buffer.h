// The one buffer through which file data moves between the RT-11 volume
// and DOS files, in both directions: ten blocks, so a copy reads or writes
// a whole chunk per call and looks at the keyboard once per chunk.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kTransferBlocks = 10;
inline constexpr std::size_t kTransferBytes = kTransferBlocks * 512;

extern std::array<uint8_t, kTransferBytes> transfer_buffer;
