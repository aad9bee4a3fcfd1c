#include "rt11/rt_listing.h"

#include <algorithm>
#include <new>

#include "rt11/rt_segments.h"

namespace {

// The part of a free area that lies inside the volume's data blocks.  On a
// sound volume that is the whole area; a spoiled directory may describe
// one over the directory or past the end, and free space is never counted
// (nor used) there.  A volume that may grow holds its whole directory, so
// only one that cannot has an end to pass.
int32_t blocks_within_volume(const RtEntryView& area, const RtListing& listing, bool may_grow)
{
    const uint32_t start = std::max<uint32_t>(area.start, listing.first_data_block);
    uint32_t end = static_cast<uint32_t>(area.start) + area.length;
    if (!may_grow)
        end = std::min<uint32_t>(end, listing.volume_blocks);
    return end > start ? static_cast<int32_t>(end - start) : 0;
}

int list_entries(RtVolume& volume, bool may_grow, RtListing& listing, RtError& error)
{
    uint32_t directory_end = listing.first_data_block;
    int32_t free_blocks = 0;
    rt_walk_restart(volume);
    RtEntryView view{};
    while (rt_next_entry(volume, view, error)) {
        directory_end = std::max<uint32_t>(directory_end, static_cast<uint32_t>(view.start) + view.length);
        if (view.name_words[0] != 0) {
            ++listing.files;
            listing.used_blocks += view.length;
        } else {
            free_blocks += blocks_within_volume(view, listing, may_grow);
        }
        listing.entries.push_back(view);
    }
    if (error.code != kRtErrNone)
        return -1;

    if (may_grow)
        listing.volume_blocks = std::max<uint32_t>(listing.volume_blocks, directory_end);
    // Segments of a spoiled directory may describe one block twice; free
    // space is never more than what files and directory leave.
    const int64_t left = static_cast<int64_t>(listing.volume_blocks) - listing.used_blocks - listing.first_data_block;
    if (left < 0) {
        error.code = kRtErrDirectory;
        return -1;
    }
    listing.free_blocks = static_cast<int32_t>(std::min<int64_t>(free_blocks, left));
    return 0;
}

}  // namespace

int rt_list_volume(RtVolume& volume, uint32_t volume_blocks, bool may_grow, RtListing& listing, RtError& error)
{
    listing = RtListing{};
    listing.volume_blocks = volume_blocks;
    if (rt_read_segments(volume, error) != 0 || rt_check_directory(volume, error) != 0)
        return -1;
    listing.first_data_block = rt_get_segment_header(rt_first_segment(volume)->buffer).first_block;
    try {
        return list_entries(volume, may_grow, listing, error);
    } catch (const std::bad_alloc&) {
        listing.entries.clear();
        error.code = kRtErrMemory;
        return -1;
    }
}
