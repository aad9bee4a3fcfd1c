// CRC-32 (the common reflected polynomial 0xEDB88320, initial value and
// final inversion 0xFFFFFFFF), as image-file footers carry it.
#pragma once

#include <cstdint>
#include <span>

uint32_t crc32_of(std::span<const uint8_t> bytes);
