// Whether blocks hold an RT-11 directory, and the volume's name.
#include "rt11/volume_probe.h"

#include <array>

#include "rt11/rt11_format.h"
#include "rt11/rt_listing.h"

bool rt_holds_directory(const RtBlockDevice& device, uint32_t volume_blocks)
{
    RtVolume volume;
    volume.device = device;
    RtListing listing;
    RtError error;
    // Only the result code counts; the listing and error are built just to satisfy the call and
    // then thrown away.
    return rt_list_volume(volume, volume_blocks, false, listing, error) == 0;
}

std::string rt_volume_id(const RtBlockDevice& device)
{
    std::array<uint8_t, kRtBlockBytes> home{};
    RtError error;
    if (rt_device_read(device, kRtHomeBlock, 1, home, error) != 0)
        return {};
    std::string id;
    for (std::size_t i = 0; i < 12; ++i) {
        const uint8_t c = home[kHomeVolumeId + i];
        // NUL becomes a blank so the trim below drops it with real blanks; bytes 'A','B',0,0 give
        // "AB  ", then "AB".
        id += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : c == 0 ? ' ' : '?';
    }
    // When every character is blank, find_last_not_of gives npos, npos + 1 wraps to 0, and the
    // whole id is erased.
    id.erase(id.find_last_not_of(' ') + 1);
    return id;
}
