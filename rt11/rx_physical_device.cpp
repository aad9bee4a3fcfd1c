// An RX01 / RX02 physical-order image under the volume: sector by sector
// through the floppy's mapping.
#include "rt11/rx_physical_device.h"

#include <memory>

namespace {

// `count` blocks from `first`, sector by sector: `move` takes the sector's
// offset in the image and its bytes in the caller's buffer.
template <typename Buffer, typename Move>
int each_sector(const RxKind& kind, uint32_t first, uint32_t count, Buffer buffer, const Move& move)
{
    // Each block is per_block consecutive logical sectors. Both products are taken in 64 bits, so
    // neither first nor count can overflow them.
    const uint32_t per_block = rx_sectors_per_block(kind);
    const uint64_t sectors = static_cast<uint64_t>(count) * per_block;
    for (uint64_t i = 0; i < sectors; ++i) {
        const uint64_t logical = static_cast<uint64_t>(first) * per_block + i;
        // The interleave and skew scatter consecutive logical sectors over the image, so each
        // sector is moved on its own; slice i of the caller's buffer is the i-th sector of the
        // run.
        const uint64_t offset = rx_image_offset(kind, rx_place(static_cast<uint32_t>(logical)));
        // The first failing sector ends the run with -1, and the sectors before it stay moved.
        if (move(offset, buffer.subspan(i * kind.sector_bytes, kind.sector_bytes)) != 0)
            return -1;
    }
    return 0;
}

}  // namespace

RtBlockDevice rt_rx_physical_device(RtByteImage image, const RxKind& kind)
{
    RtBlockDevice device;
    device.name = image.name;
    device.blocks = kind.volume_blocks;
    // Both size and limit are the floppy's volume, whatever the image file's length.
    device.limit = kind.volume_blocks;
    device.read_only = image.read_only;
    device.lock = image.lock;
    device.unlock = image.unlock;
    device.sync = image.sync;
    // The image moves into one const holder that both closures share, so every copy of the device
    // uses the same image and it lives as long as the last copy.
    const auto below = std::make_shared<const RtByteImage>(std::move(image));
    device.read = [below, kind](uint32_t first, uint32_t count, std::span<uint8_t> out, RtError& error) {
        // The inner lambda takes error by reference, so a sector's failure reports into the
        // caller's error.
        return each_sector(kind, first, count, out, [&](uint64_t offset, std::span<uint8_t> sector) {
            return below->read(offset, sector, error);
        });
    };
    device.write = [below, kind](uint32_t first, uint32_t count, std::span<const uint8_t> in, RtError& error) {
        return each_sector(kind, first, count, in, [&](uint64_t offset, std::span<const uint8_t> sector) {
            return below->write(offset, sector, error);
        });
    };
    return device;
}

int rt_open_rx_physical_device(const std::string& path, const RxKind& kind, RtBlockDevice& device,
                               RtError& error)
{
    RtByteImage image;
    if (rt_open_byte_image(path, image, error) != 0)
        return -1;
    // When the open fails, device is left as it was.
    device = rt_rx_physical_device(std::move(image), kind);
    return 0;
}
