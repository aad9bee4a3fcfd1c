/*
 * Deletion runs as an entry change: the callback marks the entry empty and merges neighbouring
 * empty areas before the changed segment is written.
 */
#include "rt11/rt_delete.h"

#include "rt11/le_words.h"
#include "rt11/rt_merge.h"
#include "rt11/rt_segment_update.h"

int rt_delete_file(RtVolume& volume, const RtFileRef& file, RtError& error)
{
    return rt_change_file_entry(
        volume, file,
        [](RtSegment& segment, std::size_t offset) {
            le_put16(segment.buffer, offset + kEntStatus, kStatusEmpty);
            rt_merge_empty_areas(segment);
        },
        error);
}
