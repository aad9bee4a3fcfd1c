// The physical address map of transfer buffers.
#include "platform/dma_memory.h"

#include <cstdint>
#include <vector>

namespace platform {

namespace {

// A run of host bytes and the physical address its first byte is given.
struct BufferMapping {
    uint8_t* host = nullptr;
    uint32_t length = 0;
    uint32_t physical = 0;
};

// Buffers from dma_place_buffer are searched in the order they were placed, so an earlier
// placement wins where two overlap; window holds only the latest unplaced buffer.
std::vector<BufferMapping> placed;
BufferMapping window;

// Compares offsets rather than end pointers, so no sum can overflow: with m.length 100 and buffer
// at offset 90, length 10 fits and 11 does not.
bool covers_host(const BufferMapping& m, const uint8_t* buffer, uint32_t length) {
    auto begin = reinterpret_cast<std::uintptr_t>(m.host);
    auto at = reinterpret_cast<std::uintptr_t>(buffer);
    return m.host != nullptr && at >= begin && at - begin <= m.length &&
           length <= m.length - (at - begin);
}

uint8_t* host_at(const BufferMapping& m, uint32_t physical) {
    // The offset must be below the length, so a zero-length mapping covers no address.
    if (m.host == nullptr || physical < m.physical || physical - m.physical >= m.length)
        return nullptr;
    return m.host + (physical - m.physical);
}

}  // namespace

uint32_t dma_physical_address(uint8_t* buffer, uint32_t length) {
    for (const BufferMapping& m : placed)
        if (covers_host(m, buffer, length))
            return m.physical + static_cast<uint32_t>(buffer - m.host);
    // Each unplaced request moves the window to this buffer and unmaps the previous one.
    window = BufferMapping{buffer, length, kDmaTransferWindow};
    return kDmaTransferWindow;
}

int dma_place_buffer(uint8_t* buffer, uint32_t length, uint32_t physical) {
    // The buffer must end at or below 1 MB: physical 0xFFF00 allows up to 0x100 bytes.
    if (physical > 0xFFFFF || length > 0x100000 - physical) return -1;
    placed.push_back(BufferMapping{buffer, length, physical});
    return 0;
}

void dma_forget_buffers() {
    placed.clear();
    window = BufferMapping{};
}

uint8_t* dma_memory_at(uint32_t physical) {
    for (const BufferMapping& m : placed)
        if (uint8_t* p = host_at(m, physical)) return p;
    // Placed buffers are checked first; the window is the last resort.
    return host_at(window, physical);
}

}  // namespace platform
