/*
 * Makes the starting bytes of a new image file for each container kind. Raw RX01 and RX02 files
 * are the full medium length in zeros. An ImageDisk file is a blank image of the chosen layout,
 * serialized with a header dated now. Flat and partitioned kinds get an empty vector.
 */
#include "qlrt/new_media.h"

#include <cstdio>

#include "platform/clock.h"
#include "rt11/rx_map.h"

std::optional<ImdLayout> qlrt_imd_layout_of(std::string_view device)
{
    if (device == "rx01")
        return ImdLayout::rx01;
    if (device == "rx02")
        return ImdLayout::rx02;
    if (device == "rx50")
        return ImdLayout::rx50;
    return std::nullopt;
}

uint32_t qlrt_imd_blocks(ImdLayout layout)
{
    // Builds a throwaway blank image with a placeholder header only to read the block count off
    // its volume map.
    return imd_volume_map(imd_blank_image(layout, "IMD ", ""), layout).blocks;
}

ImdImage qlrt_blank_imd(ImdLayout layout)
{
    const platform::DateTime now = platform::date_time_now();
    char header[128];
    std::snprintf(header, sizeof header, "IMD 1.18: %02d/%02d/%04d %02d:%02d:%02d\r\n", now.day, now.month, now.year,
                  now.hour, now.minute, now.second);
    return imd_blank_image(layout, header, "");
}

std::vector<uint8_t> qlrt_new_image_bytes(RtContainerKind kind, ImdLayout layout)
{
    switch (kind) {
    case RtContainerKind::rx01:
        return std::vector<uint8_t>(kRx01.image_bytes, 0);
    case RtContainerKind::rx02:
        return std::vector<uint8_t>(kRx02.image_bytes, 0);
    case RtContainerKind::imd:
        return imd_serialize(qlrt_blank_imd(layout));
    case RtContainerKind::flat:
    case RtContainerKind::partitioned:
        break;
    }
    return {};
}
