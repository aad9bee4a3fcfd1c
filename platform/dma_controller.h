// Channel 2 of the PC's 8237 DMA controller, the floppy controller's
// channel.  Ports: 0x04 address and 0x05 count (two bytes each, low byte
// first, through the byte flip-flop), 0x81 page (address bits 16-19), 0x0A
// single mask, 0x0B mode, 0x0C clear flip-flop.  The address counts through
// 16 bits only and wraps inside its 64 KB page, as the real chip does.
//
// Internal to the platform layer (the program reaches it through port_io.h).
#pragma once

#include <cstdint>

namespace platform {

struct DmaChannel {
    uint16_t base_address = 0;
    uint16_t base_count = 0;
    uint16_t address = 0;
    uint16_t count = 0;
    uint8_t page = 0;
    uint8_t mode = 0;        // bits 3-2: 00 verify, 01 write memory, 10 read memory
    bool masked = true;
    bool terminal_count = false;
};

uint8_t dma_port_in(uint16_t port);
void dma_port_out(uint16_t port, uint8_t value);

enum class DmaService {
    more,       // byte moved, the transfer goes on
    last,       // byte moved and the count ran out: terminal count
    none,       // channel masked: the device's request is not served
};

// One byte from the floppy controller towards memory (a read from the
// diskette), and one byte from memory towards it (a write or a format).
// The channel moves memory only when its mode says so; in verify mode the
// bytes are counted and dropped.
DmaService dma_to_memory(uint8_t byte);
DmaService dma_from_memory(uint8_t& byte);

const DmaChannel& dma_channel2();
void dma_reset();

}  // namespace platform
