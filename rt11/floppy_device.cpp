// A floppy as a block device: block after block, each mapped to its
// sector and asked of the diskette service up to three times.
#include "rt11/floppy_device.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "platform/diskette.h"

namespace {

struct Floppy {
    int drive;
    FloppyGeometry geometry;
    RtSectorService service;
};

int fail(RtError& error, int code, uint16_t status)
{
    error = RtError{};
    error.code = code;
    error.status = status;
    return -1;
}

// One block, read into or written from the 512 bytes at `sector_bytes`.
int one_block(const Floppy& floppy, int function, uint32_t block, uint8_t* sector_bytes, RtError& error)
{
    const int code = function == platform::kDisketteRead ? kRtErrRead : kRtErrWrite;
    FloppyAddress address{};
    const uint16_t refused = floppy_map_block(floppy.geometry, block, address);
    if (refused != 0)
        return fail(error, code, refused);
    uint8_t status = 0;
    for (int attempt = 0; attempt < kFloppyAttempts; ++attempt) {
        status = floppy.service(function, floppy.drive, address.head, address.cylinder, address.sector, 1,
                                sector_bytes);
        if (status == 0)
            return 0;
    }
    return fail(error, code, status);
}

}  // namespace

RtBlockDevice rt_floppy_device(const RtFloppySetup& setup)
{
    const auto floppy = std::make_shared<const Floppy>(Floppy{setup.drive, setup.geometry, setup.service});
    RtBlockDevice device;
    device.name = std::string(1, static_cast<char>('A' + std::clamp(setup.drive, 0, 25))) + ":";
    device.blocks = floppy_blocks(setup.geometry);
    device.limit = device.blocks;
    device.read_only = setup.write_protected && setup.write_protected(setup.drive);
    if (!setup.service)
        return device;
    device.read = [floppy](uint32_t first, uint32_t count, std::span<uint8_t> out, RtError& error) {
        for (uint32_t i = 0; i < count; ++i)
            if (one_block(*floppy, platform::kDisketteRead, first + i, out.data() + i * kRtBlockBytes, error) != 0)
                return -1;
        return 0;
    };
    device.write = [floppy](uint32_t first, uint32_t count, std::span<const uint8_t> in, RtError& error) {
        // The service takes one buffer for both directions: each block goes
        // out of a copy, so the caller's data stays as it was.
        std::array<uint8_t, kRtBlockBytes> sector{};
        for (uint32_t i = 0; i < count; ++i) {
            std::copy_n(in.begin() + static_cast<std::ptrdiff_t>(i * kRtBlockBytes), kRtBlockBytes, sector.begin());
            if (one_block(*floppy, platform::kDisketteWrite, first + i, sector.data(), error) != 0)
                return -1;
        }
        return 0;
    };
    return device;
}
