// Blocks of an image file: measuring it, telling its footer, and runs of
// blocks in one seek and one transfer.
#include "rt11/image_blocks.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "rt11/block_device.h"
#include "rt11/crc32.h"

bool image_is_footer(std::span<const uint8_t> tail)
{
    // The four-byte tag is compared before anything else, so an ordinary last block costs no CRC;
    // any span that is not exactly one block is never a footer.
    if (tail.size() != kRtBlockBytes || std::memcmp(tail.data(), "simh", 4) != 0)
        return false;
    const uint32_t crc = crc32_of(tail.first(kRtBlockBytes - 4));
    const uint8_t* stored = tail.data() + kRtBlockBytes - 4;
    // The byte order of the stored sum is taken either way round: a random
    // block matching both the tag and one of the two orders is out of reach.
    const uint32_t little = stored[0] | stored[1] << 8 | stored[2] << 16 | static_cast<uint32_t>(stored[3]) << 24;
    // In both sums the byte shifted by 24 is widened first: a byte promoted to int and shifted
    // into the sign bit would overflow for values of 0x80 and up.
    const uint32_t big = stored[3] | stored[2] << 8 | stored[1] << 16 | static_cast<uint32_t>(stored[0]) << 24;
    return crc == little || crc == big;
}

int image_measure_whole(platform::FileHandle file, uint32_t& blocks, bool& footer)
{
    const int64_t length = platform::file_length(file);
    if (length < 0)
        return -1;
    // The division drops a trailing partial block. A file of 1,000 bytes measures one block and is
    // not searched for a footer, because that search needs a whole number of blocks.
    int64_t whole = length / static_cast<int64_t>(kRtBlockBytes);
    footer = false;
    if (length % static_cast<int64_t>(kRtBlockBytes) == 0 && whole >= 1) {
        std::array<uint8_t, kRtBlockBytes> tail{};
        // A failed seek or a short read counts as no footer rather than as an error, so every
        // whole block is still counted.
        if (platform::file_seek(file, (whole - 1) * static_cast<int64_t>(kRtBlockBytes)) == 0 &&
            platform::file_read(file, tail.data(), tail.size()) == static_cast<long>(tail.size()) &&
            image_is_footer(tail)) {
            footer = true;
            whole -= 1;
        }
    }
    blocks = static_cast<uint32_t>(std::min<int64_t>(whole, UINT32_MAX));
    return 0;
}

int image_measure(platform::FileHandle file, ImageGeometry& geometry)
{
    uint32_t blocks = 0;
    if (image_measure_whole(file, blocks, geometry.footer) != 0)
        return -1;
    // Capping before the narrowing cast keeps a file of more than 65,535 blocks at 65,535 instead
    // of wrapping round to a small count.
    geometry.blocks = static_cast<uint16_t>(std::min<uint32_t>(blocks, kRtMaxVolumeBlocks));
    return 0;
}

int image_read_run(platform::FileHandle file, uint32_t first, uint32_t count, uint32_t limit,
                   std::span<uint8_t> out)
{
    const std::size_t bytes = static_cast<std::size_t>(count) * kRtBlockBytes;
    // The test count > limit - first cannot wrap the way first + count could, and the check first
    // < limit before it keeps the subtraction from wrapping. With limit 10, first 8 and count 3,
    // the run is refused.
    if (count == 0 || first >= limit || count > limit - first || out.size() < bytes)
        return -1;
    if (platform::file_seek(file, static_cast<int64_t>(first) * static_cast<int64_t>(kRtBlockBytes)) != 0)
        return -1;
    std::size_t done = 0;
    while (done < bytes) {
        const long got = platform::file_read(file, out.data() + done, bytes - done);
        if (got < 0)
            return -1;
        // A read of zero bytes is the end of the file. Reading blocks 2 and 3 of a 3-block image
        // fills 512 bytes, and the fill below zeroes the other 512.
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    // Past the end of a short image the volume reads as zeros, never as
    // whatever the buffer held before.
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(done), out.begin() + static_cast<std::ptrdiff_t>(bytes),
              uint8_t{0});
    return 0;
}

int image_write_run(platform::FileHandle file, uint32_t first, uint32_t count, uint32_t limit,
                    std::span<const uint8_t> in)
{
    const std::size_t bytes = static_cast<std::size_t>(count) * kRtBlockBytes;
    if (count == 0 || first >= limit || count > limit - first || in.size() < bytes)
        return -1;
    if (platform::file_seek(file, static_cast<int64_t>(first) * static_cast<int64_t>(kRtBlockBytes)) != 0)
        return -1;
    std::size_t done = 0;
    while (done < bytes) {
        const long put = platform::file_write(file, in.data() + done, bytes - done);
        // A write that moves nothing fails instead of looping forever; a partial write goes on
        // from where it stopped.
        if (put <= 0)
            return -1;
        done += static_cast<std::size_t>(put);
    }
    return 0;
}

int image_read_block(platform::FileHandle file, uint32_t block, uint32_t limit, std::span<uint8_t> out)
{
    return image_read_run(file, block, 1, limit, out);
}

int image_write_block(platform::FileHandle file, uint32_t block, uint32_t limit, std::span<const uint8_t> in)
{
    return image_write_run(file, block, 1, limit, in);
}
