#include "quillon/rt11/rt_repair_preview.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "rt11/rt_repair.h"
#include "rt11/rt_volume.h"

namespace {

using Block = std::array<uint8_t, kRtBlockBytes>;

// The device as the repair sees it: blocks written are kept here and read
// back from here; every other block comes from the device underneath.  No
// lock and no flush: nothing reaches the medium.
RtBlockDevice scratch_device(const RtBlockDevice& below)
{
    auto written = std::make_shared<std::map<uint32_t, Block>>();
    RtBlockDevice device;
    device.name = below.name;
    device.blocks = below.blocks;
    device.limit = below.limit;
    device.read = [below, written](uint32_t first, uint32_t count, std::span<uint8_t> out, RtError& error) {
        for (uint32_t i = 0; i < count; ++i) {
            const std::span<uint8_t> block = out.subspan(i * kRtBlockBytes, kRtBlockBytes);
            const auto kept = written->find(first + i);
            if (kept != written->end())
                std::copy(kept->second.begin(), kept->second.end(), block.begin());
            else if (rt_device_read(below, first + i, 1, block, error) != 0)
                return -1;
        }
        return 0;
    };
    device.write = [written](uint32_t first, uint32_t count, std::span<const uint8_t> in, RtError&) {
        for (uint32_t i = 0; i < count; ++i) {
            Block& block = (*written)[first + i];
            std::copy_n(in.begin() + static_cast<std::ptrdiff_t>(i * kRtBlockBytes), kRtBlockBytes, block.begin());
        }
        return 0;
    };
    return device;
}

}  // namespace

int rt_preview_repairs(const RtBlockDevice& device, std::vector<std::string>& repairs, RtError& error)
{
    repairs.clear();
    RtVolume volume;
    volume.device = scratch_device(device);
    RtCheckReport report;
    if (rt_repair_volume(volume, report, error) != 0)
        return -1;
    repairs = std::move(report.repairs);
    return 0;
}
