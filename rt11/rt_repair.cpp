/*
 * Runs a check, fixes the home block's checksum, then, only when that check found no error, turns
 * tentative entries into empty ones and joins empty runs segment by segment, and checks again.
 * Each repair's text joins report.repairs once its write has succeeded.
 */
#include "rt11/rt_repair.h"

#include <algorithm>
#include <array>
#include <new>

#include "rt11/le_words.h"
#include "rt11/rt11_format.h"
#include "rt11/rt_check_steps.h"
#include "rt11/rt_merge.h"
#include "rt11/rt_segment_update.h"
#include "rt11/rt_segments.h"

namespace {

int repair_checksum(const RtVolume& volume, std::vector<std::string>& repairs, RtError& error)
{
    std::array<uint8_t, kRtBlockBytes> block{};
    RtError unread;
    // An unreadable home block is skipped, not failed; its read error goes to a local so `error`
    // stays as it was.
    if (rt_device_read(volume.device, kRtHomeBlock, 1, block, unread) != 0)
        return 0;
    if (std::all_of(block.begin(), block.end(), [](uint8_t b) { return b == 0; }))
        return 0;
    const uint16_t stored = le_get16(block, kHomeChecksum);
    const uint16_t sum = rt_home_block_checksum(block);
    if (stored == sum)
        return 0;
    le_put16(block, kHomeChecksum, sum);
    if (rt_device_write(volume.device, kRtHomeBlock, 1, block, error) != 0)
        return -1;
    repairs.push_back("the home block's checksum set to " + rt_octal(sum) + " (it was " + rt_octal(stored) + ")");
    return 0;
}

// Tentative entries become empty, then adjacent empty areas are joined.
// The texts of what changed, to be listed once the segment is written.
std::vector<std::string> repair_entries(RtSegment& segment)
{
    std::vector<std::string> done;
    const uint16_t number = static_cast<uint16_t>(segment.index + 1);
    const int end = rt_end_mark_index(segment);
    for (int i = 0; i < end; ++i) {
        const std::size_t offset = rt_entry_offset(static_cast<uint32_t>(i), segment.entry_words);
        const RtDirEntry entry = rt_get_entry(segment.buffer, offset);
        // Only the kind bits are compared, so a tentative entry that also has the protection bit
        // set counts; the new status word drops that bit too.
        if ((entry.status & kRtEntryKindBits) != kStatusTentative)
            continue;
        le_put16(segment.buffer, offset + kEntStatus, kStatusEmpty);
        RtCheckedEntry named;
        named.name = entry.name;
        done.push_back("segment " + std::to_string(number) + " entry " + std::to_string(i + 1) +
                       ": the tentative file " + rt_checked_name(named) + " made an empty area of " +
                       std::to_string(entry.length) + " blocks");
    }
    // Joined after the tentative entries changed, so they merge with empty neighbours: empty 5,
    // tentative 3, empty 2 give one empty area of 10, and 2 entries go.
    const int joined = rt_merge_empty_areas(segment);
    if (joined > 0)
        done.push_back("segment " + std::to_string(number) + ": " + std::to_string(joined) +
                       (joined == 1 ? " empty area" : " empty areas") + " joined to the one before");
    return done;
}

int repair_directory(RtVolume& volume, std::vector<std::string>& repairs, RtError& error)
{
    if (rt_read_segments(volume, error) != 0)
        return -1;
    const RtSegmentTable& table = volume.segments;
    for (int i = 0; i < table.count; ++i) {
        RtSegment& segment = *table.slots[table.chain[static_cast<std::size_t>(i)]];
        // The segment is edited in place, so its bytes from before go to the writer beside the
        // edited ones.
        const std::array<uint8_t, kRtSegmentBytes> before = segment.buffer;
        const std::vector<std::string> done = repair_entries(segment);
        if (rt_write_segment_change(volume, segment, before, error) != 0)
            return -1;
        repairs.insert(repairs.end(), done.begin(), done.end());
    }
    return 0;
}

}  // namespace

int rt_repair_volume(RtVolume& volume, RtCheckReport& report, RtError& error)
{
    report.repairs.clear();
    try {
        if (rt_check_volume(volume, report, error) != 0)
            return -1;
        // Taken from the first check: the checksum repair runs even when it found errors, the
        // directory repair does not.
        const bool directory_sound = !rt_check_has_errors(report);
        if (repair_checksum(volume, report.repairs, error) != 0)
            return -1;
        if (directory_sound && repair_directory(volume, report.repairs, error) != 0)
            return -1;
        return rt_check_volume(volume, report, error);
    } catch (const std::bad_alloc&) {
        error.code = kRtErrMemory;
        return -1;
    }
}
