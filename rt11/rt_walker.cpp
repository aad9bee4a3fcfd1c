#include "rt11/rt_walker.h"

#include <span>

#include "rt11/le_words.h"
#include "rt11/rt11_format.h"

namespace {

int stop(RtWalkState& walk, RtError& error, int code)
{
    error.code = code;
    walk.finished = true;
    return 0;
}

}  // namespace

void rt_walk_restart(RtVolume& volume)
{
    volume.walk = RtWalkState{};
    const RtSegmentTable& table = volume.segments;
    for (int i = 0; i < table.count; ++i) {
        RtSegment& segment = *table.slots[table.chain[static_cast<std::size_t>(i)]];
        segment.cursor = kSegHeaderWords;
        segment.block_counter = rt_get_segment_header(segment.buffer).first_block;
    }
}

int rt_next_entry(RtVolume& volume, RtEntryView& view, RtError& error)
{
    if (rt_next_entry_raw(volume, view, error) != 1)
        return 0;
    if (view.name_words[0] != 0) {
        rad50_unpack_into(std::span<const uint16_t>(view.name_words.data(), 2), view.name);
        rad50_unpack_into(std::span<const uint16_t>(view.name_words.data() + 2, 1), view.extension);
    }
    return 1;
}

int rt_next_entry_raw(RtVolume& volume, RtEntryView& view, RtError& error)
{
    RtWalkState& walk = volume.walk;
    const RtSegmentTable& table = volume.segments;
    if (walk.finished || table.count == 0)
        return stop(walk, error, kRtErrNone);

    for (;;) {
        RtSegment& segment = *table.slots[table.chain[static_cast<std::size_t>(walk.chain_position)]];
        // Invariant: the status word under the cursor lies in the segment.
        const std::size_t offset = static_cast<std::size_t>(segment.cursor) * 2;
        const RtDirEntry entry = rt_get_entry(segment.buffer, offset);
        ++walk.position;

        if (rt_is_end_of_segment(entry.status)) {
            // The chain was checked while loading; its last segment ends
            // the directory.
            if (walk.chain_position + 1 >= table.count)
                return stop(walk, error, kRtErrNone);
            ++walk.chain_position;
            walk.position = 0;
            continue;
        }

        // The whole entry and the status word after it must lie inside the
        // segment's 512 words.
        if (static_cast<uint32_t>(segment.cursor) + segment.entry_words >= kRtSegmentWords)
            return stop(walk, error, kRtErrDirectory);
        const uint32_t end = static_cast<uint32_t>(segment.block_counter) + entry.length;
        if (end > 0xFFFF)
            return stop(walk, error, kRtErrDirectory);

        view.name.clear();
        view.extension.clear();
        if (rt_is_file(entry)) {
            view.name_words = entry.name;
            view.date = entry.date;
            view.is_protected = (entry.status & kStatusProtected) != 0;
        } else {
            view.name_words = {0, 0, 0};
            view.date = 0;
            view.is_protected = false;
        }
        view.length = entry.length;
        view.start = segment.block_counter;
        view.segment = segment.index;
        view.position = walk.position;
        view.status = entry.status;

        segment.block_counter = static_cast<uint16_t>(end);
        segment.cursor = static_cast<uint16_t>(segment.cursor + segment.entry_words);
        return 1;
    }
}
