// How much qlrt moves between the volume and Linux at a time: 128 KB, a
// few system calls per chunk instead of a few per ten blocks.  Ctrl-C is
// still answered between chunks within a fraction of a millisecond.
#pragma once

#include <cstdint>

inline constexpr uint32_t kQlrtChunkBlocks = 256;
