// Fuzz target for the directory loader (libFuzzer).
//
// The input is laid over the directory area (blocks 6 onward) of a sound
// volume whose chain runs 1 -> 3 -> 2, byte by byte with exclusive or: an
// empty input is that volume, small inputs are near misses of it, and any
// directory content at all is some input.  Whatever the bytes, the
// engine's listing must end, stay inside its buffers and either fail with
// a directory error or give well-formed entries and figures that add up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <algorithm>
#include <memory>
#include <vector>

#include "quillon/rt11/tests/volume_builder.h"
#include "rt11/rt_date.h"
#include "rt11/rt_listing.h"
#include "rt11/tests/failing_device.h"

namespace {

std::vector<uint8_t> base_volume()
{
    TestVolume volume;
    volume.total = 3;
    volume.extra_bytes = 2;
    volume.segments = {
        segment_at(1, {file("SWAP.SYS", 25, rt_date_pack(1990, 3, 3)), free_area(10), tentative("TMP.TMP", 3)}),
        segment_at(3, {protected_file("PIP.SAV", 30, rt_date_pack(2026, 6, 15)), free_area(4)}),
        segment_at(2, {file("A.MAC", 5), with_status(0, 2), free_area(100)}),
    };
    volume.image_blocks = 40;  // shorter than the volume it describes
    return build_volume_image(volume);
}

// Room behind the base image for every block a spoiled directory can make
// the loader read (31 segments from block 6), so reads never fail.
constexpr std::size_t kDeviceBlocks = 6 + 2 * 31 + 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const std::vector<uint8_t> base = base_volume();
    const std::size_t directory = 6 * 512;
    const std::size_t limit = directory + 31 * 1024 + 8 * 512;
    if (directory + size > limit)
        size = limit - directory;
    auto image = std::make_shared<std::vector<uint8_t>>(kDeviceBlocks * 512, 0);
    std::copy(base.begin(), base.end(), image->begin());
    for (std::size_t i = 0; i < size; ++i)
        (*image)[directory + i] ^= data[i];

    RtVolume volume;
    volume.device = memory_device(image);
    RtListing listing;
    RtError error;
    // A volume of 40 blocks that may grow as far as its directory reaches,
    // as a short image does.
    if (rt_list_volume(volume, 40, true, listing, error) != 0) {
        if (error.code != kRtErrDirectory && error.code != kRtErrRead)
            std::abort();
        return 0;
    }
    if (listing.entries.size() > static_cast<std::size_t>(kRtMaxSegments) * 72)
        std::abort();
    int64_t used = 0;
    for (const RtEntryView& entry : listing.entries) {
        if (static_cast<uint32_t>(entry.start) + entry.length > 0xFFFF || entry.segment >= kRtMaxSegments ||
            entry.position == 0)
            std::abort();
        if (entry.name_words[0] != 0)
            used += entry.length;
    }
    if (used != listing.used_blocks || listing.free_blocks < 0 || listing.volume_blocks > 0xFFFF ||
        listing.free_blocks + listing.used_blocks + listing.first_data_block > static_cast<int64_t>(listing.volume_blocks))
        std::abort();
    return 0;
}
