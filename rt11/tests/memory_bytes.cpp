/*
 * Turns a shared byte vector into an RtByteImage. Its read and write closures both hold that
 * vector, so the caller sees every write. Reads past the end give zeros, and writes past it grow
 * the vector.
 */
#include "rt11/tests/memory_bytes.h"

#include <algorithm>
#include <cstring>

RtByteImage memory_byte_image(std::shared_ptr<std::vector<uint8_t>> bytes)
{
    RtByteImage image;
    image.name = "memory";
    image.size = bytes->size();
    image.read = [bytes](uint64_t offset, std::span<uint8_t> out, RtError&) {
        // Zeroing first means a read that straddles the end gets the tail as zeros.
        std::fill(out.begin(), out.end(), uint8_t{0});
        if (offset < bytes->size())
            std::memcpy(out.data(), bytes->data() + offset,
                        std::min<std::size_t>(out.size(), bytes->size() - static_cast<std::size_t>(offset)));
        return 0;
    };
    image.write = [bytes](uint64_t offset, std::span<const uint8_t> in, RtError&) {
        if (offset + in.size() > bytes->size())
            bytes->resize(static_cast<std::size_t>(offset + in.size()), 0);
        std::memcpy(bytes->data() + offset, in.data(), in.size());
        return 0;
    };
    return image;
}
