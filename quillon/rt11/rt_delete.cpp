#include "quillon/rt11/rt_delete.h"

#include "quillon/disk/error_code.h"
#include "rt11/le_words.h"
#include "rt11/rt11_format.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_segments.h"
#include "uikit/dialogs.h"

namespace {

int fail(int code)
{
    error_code = code;
    return -1;
}

}  // namespace

int rt_delete_entry(const RtLine& line)
{
    if (line.free_area || line.position == 0 || line.segment >= rt_segments.slots.size())
        return -1;
    RtSegment* segment = rt_segments.slots[line.segment].get();
    if (segment == nullptr || !segment->loaded)
        return fail(kErrRtDirectory);
    const std::size_t offset = rt_entry_offset(line.position - 1u, segment->entry_words);
    if (offset + kEntFixedWords * 2 > kRtSegmentBytes || !rt_is_file(rt_get_entry(segment->buffer, offset)))
        return fail(kErrRtDirectory);

    if (line.is_protected && ui_ask(11, -1, " Delete ", " File protected; Delete it? ") != 0)
        return 0;

    // Exactly "empty": the protection bit goes with the file.  Name,
    // length and date stay; the length keeps the blocks behind in place.
    le_put16(segment->buffer, offset + kEntStatus, kStatusEmpty);
    segment->dirty = true;
    if (rt_write_segment(segment->disk_block, segment->buffer) != 0)
        return fail(kErrRtWrite);
    return 0;
}
