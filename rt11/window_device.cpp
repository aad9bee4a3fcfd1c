// A fenced window into another device.
#include "rt11/window_device.h"

#include <memory>

namespace {

// The block below for block `block` of a run of `count`, or false when the
// run would pass the largest block number there is.
bool below_block(uint32_t first, uint32_t block, uint32_t count, uint32_t& out)
{
    const uint64_t start = static_cast<uint64_t>(first) + block;
    if (start + count > UINT32_MAX)
        return false;
    out = static_cast<uint32_t>(start);
    return true;
}

int outside(RtError& error, int code)
{
    error = RtError{};
    error.code = code;
    error.status = kRtStatusOutsideDisk;
    return -1;
}

}  // namespace

RtBlockDevice rt_window_device(RtBlockDevice below, uint32_t first, uint32_t length)
{
    RtBlockDevice window;
    window.name = below.name;
    window.blocks = length;
    // The fence: the shared checks stop every request at the window's end.
    window.limit = length;
    window.read_only = below.read_only;
    window.lock = below.lock;
    window.unlock = below.unlock;
    window.flush = below.flush;
    window.sync = below.sync;
    window.refresh = below.refresh;
    const auto device = std::make_shared<const RtBlockDevice>(std::move(below));
    window.read = [device, first](uint32_t block, uint32_t count, std::span<uint8_t> out, RtError& error) {
        uint32_t start = 0;
        if (!below_block(first, block, count, start))
            return outside(error, kRtErrRead);
        return rt_device_read(*device, start, count, out, error);
    };
    window.write = [device, first](uint32_t block, uint32_t count, std::span<const uint8_t> in, RtError& error) {
        uint32_t start = 0;
        if (!below_block(first, block, count, start))
            return outside(error, kRtErrWrite);
        return rt_device_write(*device, start, count, in, error);
    };
    return window;
}
