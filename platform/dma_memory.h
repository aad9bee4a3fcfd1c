// Physical addresses of transfer buffers, as the PC's DMA controller sees
// memory.
//
// On the PC a buffer's physical address is a 20-bit number (segment * 16 +
// offset) and channel 2 of the DMA controller can only count through the
// low 16 bits of it: a transfer must not cross a 64 KB boundary.  Here the
// program's buffers live in ordinary host memory, so the emulated machine
// gives them addresses in its 1 MB address space:
//   - a buffer placed by dma_place_buffer keeps the address it was given
//     (tests put a buffer across a boundary that way);
//   - any other buffer is given, each time the driver asks, the transfer
//     window at physical 0x20000, which starts on a 64 KB boundary, so a
//     buffer of up to 64 KB never crosses one.  It stays mapped there until
//     the next buffer is asked for.
// The DMA controller finds host memory through dma_memory_at; a physical
// address that no buffer covers has no memory behind it.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr uint32_t kDmaTransferWindow = 0x20000;

// The 20-bit physical address of the buffer's first byte.
uint32_t dma_physical_address(uint8_t* buffer, uint32_t length);

// Gives the buffer a fixed physical address below 1 MB (for the whole run
// or until dma_forget_buffers).  -1 when it would reach past 1 MB.
int dma_place_buffer(uint8_t* buffer, uint32_t length, uint32_t physical);
void dma_forget_buffers();

// Host byte at a physical address, or nullptr when no buffer is there.
uint8_t* dma_memory_at(uint32_t physical);

}  // namespace platform
