#include "quillon/rt11/rt_directory.h"

#include <algorithm>
#include <new>

#include "quillon/disk/error_code.h"
#include "quillon/disk/work_disk.h"
#include "rt11/rt_mask.h"
#include "quillon/rt11/panel_volume.h"
#include "rt11/rt_listing.h"
#include "quillon/rt11/rt_sort.h"

RtPanel rt_panel;

namespace {

int fail(int code)
{
    error_code = code;
    return -1;
}

RtLine line_of(const RtEntryView& view, bool file)
{
    RtLine line{};
    if (file) {
        line.display_name = view.name + "." + view.extension;
        line.name = view.name;
        line.extension = view.extension;
        line.date = view.date;
        line.is_protected = view.is_protected ? 1 : 0;
        line.free_area = 0;
    } else {
        line.display_name = kRtUnusedName;
        line.free_area = 1;
    }
    line.start = view.start;
    line.end = static_cast<uint16_t>(view.start + view.length);
    line.segment = view.segment;
    line.position = view.position;
    return line;
}

int append_line(RtLine&& line)
{
    try {
        rt_panel.lines.push_back(std::move(line));
    } catch (const std::bad_alloc&) {
        return fail(kErrMemory);
    }
    rt_panel.line_count = static_cast<int>(rt_panel.lines.size());
    if (rt_panel.line_count > kRtMaxLines)
        return fail(kErrRtTooManyEntries);
    return 0;
}

// Simulators write only the blocks a volume has used, and dumps get cut:
// an image file that ends before the last entry of its own directory still
// holds that whole volume, and the rest reads as zeros until written.  A
// logical disk is never stretched (its size is its file's), nor an image
// with a footer (its disk ends in front of the footer), nor any image but
// a flat one (a floppy's or a partition's volume is its medium's size).
bool may_stretch()
{
    return work_disk.kind == kDiskImage && work_disk.base_block == 0 && !work_disk.image_footer &&
           disk_image_is_flat();
}

}  // namespace

int rt_read_directory()
{
    rt_panel.line_count = -1;
    RtListing listing;
    RtError error;
    // A short image is measured afresh from the image's own size each time.
    const uint32_t given = may_stretch() ? work_disk.disk_blocks : work_disk.volume_blocks;
    if (rt_list_volume(rt_volume, given, may_stretch(), listing, error) != 0) {
        rt_take_error(error);
        return -1;
    }
    // A short image holds the whole volume its directory describes.
    if (may_stretch())
        work_disk.volume_blocks = static_cast<uint16_t>(std::min<uint32_t>(listing.volume_blocks, kMaxVolumeBlocks));

    rt_panel.first_data_block = listing.first_data_block;
    rt_panel.used_blocks = listing.used_blocks;
    rt_panel.free_blocks = listing.free_blocks;
    rt_panel.lines.clear();
    rt_panel.line_count = 0;
    // Files hidden by the mask get no line; their blocks count as used all
    // the same.
    for (const RtEntryView& view : listing.entries) {
        const bool file = view.name_words[0] != 0;
        if (file && !rt_mask_match(rt_panel.mask, view.name + "." + view.extension))
            continue;
        if (append_line(line_of(view, file)) != 0) {
            rt_panel.line_count = -1;
            return -1;
        }
    }
    rt_sort_lines(rt_panel.lines, rt_panel.line_count, rt_panel.sort_mode);
    error_code = kErrNone;
    return 0;
}
