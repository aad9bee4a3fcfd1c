/*
 * Edits the status word through a callback that rt_change_file_entry runs on the entry's offset in
 * its segment buffer; only the protection bit changes, the kind bits stay.
 */
#include "rt11/rt_protect.h"

#include "rt11/le_words.h"
#include "rt11/rt_segment_update.h"

int rt_set_protection(RtVolume& volume, const RtFileRef& file, bool protect, RtError& error)
{
    return rt_change_file_entry(
        volume, file,
        [protect](RtSegment& segment, std::size_t offset) {
            const uint16_t status = le_get16(segment.buffer, offset + kEntStatus);
            le_put16(segment.buffer, offset + kEntStatus,
                     protect ? static_cast<uint16_t>(status | kStatusProtected)
                             : static_cast<uint16_t>(status & ~kStatusProtected));
        },
        error);
}
