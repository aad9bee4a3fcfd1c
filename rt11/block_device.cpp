// The calls through a block device, with the checks every device shares.
#include "rt11/block_device.h"

#include <algorithm>

namespace {

// The blocks of a run from `first` that lie below the device's limit.
uint32_t blocks_inside(const RtBlockDevice& device, uint32_t first, uint32_t count)
{
    return first >= device.limit ? 0 : std::min(count, device.limit - first);
}

bool buffer_holds(std::size_t bytes, uint32_t count) { return bytes / kRtBlockBytes >= count; }

// A device that fails without naming the operation still fails as one.
int failed(RtError& error, int code)
{
    if (error.code == kRtErrNone)
        error.code = code;
    return -1;
}

// The checks around one request; `call` is the device's read or write.
template <typename Buffer, typename Call>
int checked(const RtBlockDevice& device, const Call& call, int code, uint32_t first, uint32_t count, Buffer buffer,
            RtError& error)
{
    if (count == 0)
        return 0;
    if (!call || !buffer_holds(buffer.size(), count))
        return rt_refuse(error, code, kRtStatusBadRequest);
    if (code == kRtErrWrite && device.read_only)
        return rt_refuse(error, code, kRtStatusWriteProtected);
    const uint32_t inside = blocks_inside(device, first, count);
    if (inside > 0) {
        error = RtError{};
        if (call(first, inside, buffer.first(inside * kRtBlockBytes), error) != 0)
            return failed(error, code);
    }
    if (inside < count)
        return rt_refuse(error, code, kRtStatusOutsideDisk);
    return 0;
}

}  // namespace

int rt_device_read(const RtBlockDevice& device, uint32_t first, uint32_t count, std::span<uint8_t> out,
                   RtError& error)
{
    return checked(device, device.read, kRtErrRead, first, count, out, error);
}

int rt_device_write(const RtBlockDevice& device, uint32_t first, uint32_t count, std::span<const uint8_t> in,
                    RtError& error)
{
    return checked(device, device.write, kRtErrWrite, first, count, in, error);
}

int rt_device_flush(const RtBlockDevice& device, RtError& error)
{
    if (!device.flush)
        return 0;
    error = RtError{};
    return device.flush(error) != 0 ? failed(error, kRtErrWrite) : 0;
}

void rt_device_refresh(const RtBlockDevice& device)
{
    if (device.refresh)
        device.refresh();
}

int rt_device_sync(const RtBlockDevice& device, RtError& error)
{
    if (!device.sync)
        return 0;
    error = RtError{};
    return device.sync(error) != 0 ? failed(error, kRtErrWrite) : 0;
}
