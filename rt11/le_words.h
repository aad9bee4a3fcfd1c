// Little-endian 16-bit words in byte buffers, the PDP-11 order of every
// word on an RT-11 volume.  Offsets are in bytes and are checked: a word
// that does not lie wholly inside the buffer reads as 0 and is not written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

inline uint16_t le_get16(std::span<const uint8_t> bytes, std::size_t offset)
{
    if (offset > bytes.size() || bytes.size() - offset < 2)
        return 0;
    return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

inline void le_put16(std::span<uint8_t> bytes, std::size_t offset, uint16_t value)
{
    if (offset > bytes.size() || bytes.size() - offset < 2)
        return;
    bytes[offset] = static_cast<uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}
