// The 8237 DMA controller's channel 2.
#include "platform/dma_controller.h"

#include "platform/dma_memory.h"

namespace platform {

namespace {

DmaChannel channel;
bool flip_flop_high = false;  // the next byte of 0x04/0x05 is the high one

// Writes the low or high byte of the base register as the flip-flop says and copies the whole base
// into the current register, so writing 0x34 then 0x12 leaves both at 0x1234.
void load_word_byte(uint16_t& base, uint16_t& current, uint8_t value) {
    if (flip_flop_high)
        base = static_cast<uint16_t>((base & 0x00FF) | (value << 8));
    else
        base = static_cast<uint16_t>((base & 0xFF00) | value);
    current = base;
    flip_flop_high = !flip_flop_high;
}

// Reading toggles the same flip-flop as writing, so a read between two writes shifts which byte
// the next write lands in.
uint8_t word_byte(uint16_t word) {
    uint8_t b = flip_flop_high ? static_cast<uint8_t>(word >> 8)
                               : static_cast<uint8_t>(word & 0xFF);
    flip_flop_high = !flip_flop_high;
    return b;
}

// The page's low four bits become address bits 16-19 above the 16-bit address, so page 2 with
// address 0xFFFF is 0x2FFFF, and the next step gives address 0x0000 (0x20000), not 0x30000.
uint32_t physical_now() { return (static_cast<uint32_t>(channel.page & 0x0F) << 16) | channel.address; }

// Address and count step after every byte; the count running past 0 is
// the terminal count, which masks the channel unless it re-initialises
// itself (mode bit 4).
DmaService step() {
    if (channel.mode & 0x20)
        --channel.address;
    else
        ++channel.address;
    // The count is tested before it drops, so a count of N moves N + 1 bytes; a count of 0 moves
    // one byte and then, without auto-initialise, is left at 0xFFFF.
    if (channel.count-- != 0) return DmaService::more;
    channel.terminal_count = true;
    if (channel.mode & 0x10) {
        channel.address = channel.base_address;
        channel.count = channel.base_count;
    } else {
        channel.masked = true;
    }
    return DmaService::last;
}

int transfer_type() { return (channel.mode >> 2) & 3; }

}  // namespace

uint8_t dma_port_in(uint16_t port) {
    switch (port) {
        case 0x04: return word_byte(channel.address);
        case 0x05: return word_byte(channel.count);
        case 0x81: return channel.page;
        default: return 0xFF;
    }
}

void dma_port_out(uint16_t port, uint8_t value) {
    switch (port) {
        case 0x04: load_word_byte(channel.base_address, channel.address, value); break;
        case 0x05: load_word_byte(channel.base_count, channel.count, value); break;
        case 0x81: channel.page = value & 0x0F; break;
        case 0x0A:
            // The low two bits pick the channel; requests for any channel but 2 are ignored.
            if ((value & 3) == 2) channel.masked = (value & 4) != 0;
            break;
        case 0x0B:
            if ((value & 3) == 2) {
                channel.mode = value;
                channel.terminal_count = false;
            }
            break;
        case 0x0C: flip_flop_high = false; break;
        default: break;
    }
}

DmaService dma_to_memory(uint8_t byte) {
    if (channel.masked) return DmaService::none;
    // In verify mode, or with no memory at the address, nothing is written but the address and
    // count still step.
    if (transfer_type() == 1)
        if (uint8_t* p = dma_memory_at(physical_now())) *p = byte;
    return step();
}

DmaService dma_from_memory(uint8_t& byte) {
    if (channel.masked) return DmaService::none;
    // A device reading memory gets 0xFF when the mode is not read-memory or the address has no
    // memory.
    byte = 0xFF;
    if (transfer_type() == 2)
        if (uint8_t* p = dma_memory_at(physical_now())) byte = *p;
    return step();
}

const DmaChannel& dma_channel2() { return channel; }

void dma_reset() {
    channel = DmaChannel{};
    flip_flop_high = false;
}

}  // namespace platform
