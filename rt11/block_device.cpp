#include "rt11/block_device.h"

namespace {

// 0x01, "Invalid request to controller": a request no device could serve.
constexpr uint16_t kBadRequest = 0x01;
constexpr uint16_t kWriteProtected = 0x03;
constexpr uint16_t kOutsideDisk = 0x40;

bool refused(const RtBlockDevice& device, uint32_t first, uint32_t count, std::size_t bytes, int code,
             RtError& error)
{
    error.code = code;
    if (bytes < static_cast<std::size_t>(count) * kRtBlockBytes) {
        error.status = kBadRequest;
        return true;
    }
    if (static_cast<uint64_t>(first) + count > device.limit) {
        error.status = kOutsideDisk;
        return true;
    }
    return false;
}

}  // namespace

int rt_device_read(const RtBlockDevice& device, uint32_t first, uint32_t count, std::span<uint8_t> out,
                   RtError& error)
{
    if (!device.read || refused(device, first, count, out.size(), kRtErrRead, error))
        return -1;
    if (device.read(first, count, out, error) != 0) {
        error.code = kRtErrRead;
        return -1;
    }
    return 0;
}

int rt_device_write(const RtBlockDevice& device, uint32_t first, uint32_t count, std::span<const uint8_t> in,
                    RtError& error)
{
    if (!device.write || refused(device, first, count, in.size(), kRtErrWrite, error))
        return -1;
    if (device.read_only) {
        error.code = kRtErrWrite;
        error.status = kWriteProtected;
        return -1;
    }
    if (device.write(first, count, in, error) != 0) {
        error.code = kRtErrWrite;
        return -1;
    }
    return 0;
}
