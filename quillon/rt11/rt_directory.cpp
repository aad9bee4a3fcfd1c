#include "quillon/rt11/rt_directory.h"

#include <algorithm>
#include <new>

#include "quillon/disk/error_code.h"
#include "quillon/disk/work_disk.h"
#include "rt11/rt_mask.h"
#include "quillon/rt11/rt_segments.h"
#include "quillon/rt11/rt_sort.h"
#include "quillon/rt11/rt_walker.h"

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
// with a footer (its disk ends in front of the footer).
bool may_stretch()
{
    return work_disk.kind == kDiskImage && work_disk.base_block == 0 && !work_disk.image_footer;
}

void stretch_short_image(uint32_t directory_end)
{
    if (!may_stretch())
        return;
    work_disk.volume_blocks = static_cast<uint16_t>(std::max<uint32_t>(work_disk.disk_blocks, directory_end));
}

// The part of a free area that lies inside the volume's data blocks.  On a
// sound volume that is the whole area; a spoiled directory may describe
// one over the directory or past the end, and free space is never counted
// (nor used) there.
// (A short image grows to hold its whole directory, so only a volume that
// cannot grow has an end to pass.)
int32_t blocks_within_volume(const RtEntryView& area)
{
    const uint32_t start = std::max<uint32_t>(area.start, rt_panel.first_data_block);
    uint32_t end = static_cast<uint32_t>(area.start) + area.length;
    if (!may_stretch())
        end = std::min<uint32_t>(end, work_disk.volume_blocks);
    return end > start ? static_cast<int32_t>(end - start) : 0;
}

}  // namespace

int rt_read_directory()
{
    rt_panel.line_count = -1;
    if (rt_read_segments() != 0 || rt_check_directory() != 0)
        return -1;

    rt_panel.first_data_block = rt_get_segment_header(rt_first_segment()->buffer).first_block;
    rt_panel.used_blocks = 0;
    rt_panel.lines.clear();
    rt_panel.line_count = 0;
    rt_walk_restart();

    uint32_t directory_end = rt_panel.first_data_block;
    int32_t free_blocks = 0;
    RtEntryView view{};
    while (rt_next_entry(view)) {
        directory_end = std::max<uint32_t>(directory_end, static_cast<uint32_t>(view.start) + view.length);
        const bool file = view.name_words[0] != 0;
        if (file) {
            rt_panel.used_blocks += view.length;
            if (!rt_mask_match(rt_panel.mask, view.name + "." + view.extension))
                continue;
        }
        if (!file)
            free_blocks += blocks_within_volume(view);
        if (append_line(line_of(view, file)) != 0) {
            rt_panel.line_count = -1;
            return -1;
        }
    }
    if (error_code != kErrNone) {
        rt_panel.line_count = -1;
        return -1;
    }

    stretch_short_image(directory_end);
    // Free space is what the directory's empty (and tentative) areas hold,
    // as the system counts it: a volume may end before its image does
    // (the system keeps the tail of some devices), and those blocks are
    // nobody's to fill.
    // Segments of a spoiled directory may describe one block twice; free
    // space is never more than what files and directory leave.
    const int32_t left =
        static_cast<int32_t>(work_disk.volume_blocks) - rt_panel.used_blocks - rt_panel.first_data_block;
    rt_panel.free_blocks = std::min(free_blocks, left);
    if (left < 0) {
        rt_panel.line_count = -1;
        return fail(kErrRtDirectory);
    }
    rt_sort_lines(rt_panel.lines, rt_panel.line_count, rt_panel.sort_mode);
    error_code = kErrNone;
    return 0;
}
