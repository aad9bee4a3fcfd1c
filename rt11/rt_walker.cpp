/*
 * Steps through a loaded volume's directory one entry at a time. Each segment keeps its own word
 * cursor and block counter: rt_segment_step reads the entry at a cursor and moves the cursor past
 * it, and rt_next_entry_raw walks the segments in chain order through the volume's walk state,
 * going to the next chain segment at each end mark. rt_next_entry unpacks the name texts on top of
 * that. rt_walk_restart resets the walk state and puts every segment's cursor back at its first
 * entry. Once a walk has finished, every further call returns 0 until the next restart.
 */
#include "rt11/rt_walker.h"

#include <span>

#include "rt11/le_words.h"
#include "rt11/rt11_format.h"

namespace {

// Ends the walk. It records the code and marks the walk finished, so later calls return 0 at once,
// and it returns the 0 the caller passes on.
int stop(RtWalkState& walk, RtError& error, int code)
{
    error.code = code;
    walk.finished = true;
    return 0;
}

}  // namespace

void rt_walk_restart(RtVolume& volume)
{
    // Value-initialized, so the walk stands at chain position 0, position 0 and is not finished.
    volume.walk = RtWalkState{};
    const RtSegmentTable& table = volume.segments;
    for (int i = 0; i < table.count; ++i) {
        // chain maps a chain position to a slot index, so the segments are rewound in chain order
        // while slots holds them by slot.
        RtSegment& segment = *table.slots[table.chain[static_cast<std::size_t>(i)]];
        const RtSegmentCursor start = rt_segment_start(segment);
        segment.cursor = start.word;
        segment.block_counter = start.block;
    }
}

int rt_next_entry(RtVolume& volume, RtEntryView& view, RtError& error)
{
    if (rt_next_entry_raw(volume, view, error) != 1)
        return 0;
    // A free area comes back with name_words zeroed, so only a file gets texts; a free area's
    // texts stay as the raw step cleared them.
    if (view.name_words[0] != 0) {
        // The first two words pack the six name characters and the third packs the three of the
        // extension.
        rad50_unpack_into(std::span<const uint16_t>(view.name_words.data(), 2), view.name);
        rad50_unpack_into(std::span<const uint16_t>(view.name_words.data() + 2, 1), view.extension);
    }
    return 1;
}

RtSegmentCursor rt_segment_start(const RtSegment& segment)
{
    return RtSegmentCursor{static_cast<uint16_t>(kSegHeaderWords), rt_get_segment_header(segment.buffer).first_block};
}

int rt_segment_step(const RtSegment& segment, RtSegmentCursor& cursor, RtEntryView& view)
{
    // Invariant: the status word under the cursor lies in the segment.
    const std::size_t offset = static_cast<std::size_t>(cursor.word) * 2;
    // The offset is in bytes, so the first entry at word 4 lies at byte 8.
    const RtDirEntry entry = rt_get_entry(segment.buffer, offset);
    if (rt_is_end_of_segment(entry.status))
        return 0;

    // The whole entry and the status word after it must lie inside the
    // segment's 512 words.
    if (static_cast<uint32_t>(cursor.word) + segment.entry_words >= kRtSegmentWords)
        return -1;
    // The sum is taken in 32 bits so that an entry ending past 65535 is caught instead of wrapping
    // the 16-bit counter: block 65530 plus length 10 gives 65540, which is refused.
    const uint32_t end = static_cast<uint32_t>(cursor.block) + entry.length;
    if (end > 0xFFFF)
        return -1;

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
    view.start = cursor.block;
    view.segment = segment.index;
    view.status = entry.status;

    // Every entry, file or free, moves the block counter on by its length, so the next entry
    // starts where this one ends.
    cursor.block = static_cast<uint16_t>(end);
    cursor.word = static_cast<uint16_t>(cursor.word + segment.entry_words);
    return 1;
}

int rt_next_entry_raw(RtVolume& volume, RtEntryView& view, RtError& error)
{
    RtWalkState& walk = volume.walk;
    const RtSegmentTable& table = volume.segments;
    if (walk.finished || table.count == 0)
        return stop(walk, error, kRtErrNone);

    for (;;) {
        // The cursor is copied and written back only on success, so an end mark or an
        // inconsistency leaves the segment's stored cursor where it was.
        RtSegment& segment = *table.slots[table.chain[static_cast<std::size_t>(walk.chain_position)]];
        RtSegmentCursor cursor{segment.cursor, segment.block_counter};
        // position counts the steps inside the current segment from 1, the step that meets the end
        // mark included, and it is reset when the walk moves on.
        ++walk.position;
        // The texts are cleared on every step, so a raw walk never carries over an earlier entry's
        // texts.
        view.name.clear();
        view.extension.clear();
        const int step = rt_segment_step(segment, cursor, view);
        if (step < 0)
            return stop(walk, error, kRtErrDirectory);
        if (step == 0) {
            // The chain was checked while loading; its last segment ends
            // the directory.
            if (walk.chain_position + 1 >= table.count)
                return stop(walk, error, kRtErrNone);
            // The next segment is read from its stored cursor, which a restart set to its first
            // entry.
            ++walk.chain_position;
            walk.position = 0;
            continue;
        }
        view.position = walk.position;
        segment.cursor = cursor.word;
        segment.block_counter = cursor.block;
        return 1;
    }
}
