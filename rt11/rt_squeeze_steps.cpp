/*
 * Shared squeeze steps: a BAD-type test on a file entry's extension word, the file's name as text
 * decoded from Radix-50 with blanks trimmed, and a block copy through the caller's buffer.
 */
#include "rt11/rt_squeeze_steps.h"

#include <algorithm>

#include "rt11/rad50.h"

bool rt_is_bad_file(const RtDirEntry& entry)
{
    return rt_is_file(entry) && entry.name[2] == kRtBadType;
}

std::string rt_squeeze_name(const RtDirEntry& entry)
{
    // Words 0 and 1 give the six name characters and word 2 the three of the extension, at three
    // Radix-50 characters per word.
    std::string name = rad50_unpack(std::span<const uint16_t>(entry.name.data(), 2));
    std::string extension = rad50_unpack(std::span<const uint16_t>(entry.name.data() + 2, 1));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    while (!extension.empty() && extension.back() == ' ')
        extension.pop_back();
    return extension.empty() ? name : name + "." + extension;
}

int rt_copy_blocks(const RtBlockDevice& device, uint32_t from, uint32_t to, uint32_t length,
                   std::span<uint8_t> chunk, RtError& error)
{
    const uint32_t chunk_blocks = std::max<uint32_t>(1, static_cast<uint32_t>(chunk.size() / kRtBlockBytes));
    for (uint32_t done = 0; done < length;) {
        // The buffer is used in whole blocks. For example, a 4-block chunk and a length of 10 give
        // copies of 4, 4 and 2 blocks.
        const uint32_t blocks = std::min(chunk_blocks, length - done);
        const std::span<uint8_t> part = chunk.first(static_cast<std::size_t>(blocks) * kRtBlockBytes);
        // Each piece is read and then written before the next. On failure, the pieces before it
        // are already written at `to`.
        if (rt_device_read(device, from + done, blocks, part, error) != 0 ||
            rt_device_write(device, to + done, blocks, part, error) != 0)
            return -1;
        done += blocks;
    }
    return 0;
}
