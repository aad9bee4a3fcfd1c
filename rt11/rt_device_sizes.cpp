#include "rt11/rt_device_sizes.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// Where the figures come from:
// - RX01, RX02, RX50: the whole floppy (77 x 26 x 128 bytes, 77 x 26 x 256
//   bytes, 80 x 10 x 512 bytes); the system uses every block.
// - RK05: 203 cylinders x 2 surfaces x 12 sectors = 4,872 blocks; the
//   system's volume is 4,800 blocks (the last three cylinders are spares).
// - RL01 / RL02: 256 (512) cylinders x 2 x 40 sectors of 256 bytes =
//   10,240 (20,480) blocks; the system's volume stops 30 blocks short of
//   the end (the last track holds the pack's bad sector file), as measured
//   on volumes initialized by RT-11 V5.5: 10,210 and 20,450 blocks.
constexpr std::array<RtDeviceSize, 6> kDevices{{
    {"rx01", 494, 494},
    {"rx50", 800, 800},
    {"rx02", 988, 988},
    {"rk05", 4872, 4800},
    {"rl01", 10240, 10210},
    {"rl02", 20480, 20450},
}};

bool same_name(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::span<const RtDeviceSize> rt_device_sizes()
{
    return kDevices;
}

const RtDeviceSize* rt_device_named(std::string_view name)
{
    for (const RtDeviceSize& device : kDevices)
        if (same_name(device.name, name))
            return &device;
    return nullptr;
}

uint16_t rt_volume_blocks_for_image(uint32_t image_blocks)
{
    for (const RtDeviceSize& device : kDevices)
        if (image_blocks > device.volume_blocks && image_blocks <= device.medium_blocks)
            return device.volume_blocks;
    return static_cast<uint16_t>(std::min<uint32_t>(image_blocks, 0xFFFF));
}
