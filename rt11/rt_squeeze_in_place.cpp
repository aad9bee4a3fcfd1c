// Squeezing without a second copy of the directory: each file moves down
// into the free area in front of it, one block write of its segment after
// its data is copied and synced.
#include "rt11/rt_squeeze_in_place.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>

#include "rt11/le_words.h"
#include "rt11/rt_merge.h"
#include "rt11/rt_segment_update.h"
#include "rt11/rt_segments.h"
#include "rt11/rt_squeeze_steps.h"

namespace {

using Buffer = std::array<uint8_t, kRtSegmentBytes>;

uint16_t status_of(const Buffer& buffer, uint32_t index, uint32_t words)
{
    return le_get16(buffer, rt_entry_offset(index, words) + kEntStatus);
}

uint16_t length_of(const Buffer& buffer, uint32_t index, uint32_t words)
{
    return le_get16(buffer, rt_entry_offset(index, words) + kEntLength);
}

void set_length(Buffer& buffer, uint32_t index, uint32_t words, uint16_t length)
{
    le_put16(buffer, rt_entry_offset(index, words) + kEntLength, length);
}

// Free space a file may take: a plain empty area (a tentative entry is a
// file still being written, and keeps its blocks).
bool is_free(const Buffer& buffer, uint32_t index, uint32_t words)
{
    return rt_is_plain_empty(status_of(buffer, index, words));
}

// First block of entry `index`: the header's count plus the entries before.
uint32_t start_of(const Buffer& buffer, uint32_t index, uint32_t words)
{
    uint32_t block = rt_get_segment_header(buffer).first_block;
    for (uint32_t i = 0; i < index; ++i)
        block += length_of(buffer, i, words);
    return block;
}

std::string name_of(const Buffer& buffer, uint32_t index, uint32_t words)
{
    return rt_squeeze_name(rt_get_entry(buffer, rt_entry_offset(index, words)));
}

// A changed segment goes to the disk only as one block write: the disk
// then holds the old segment or the new one, whatever stops.  False (and
// nothing written) for a change that reaches both blocks.
bool one_block_change(const Buffer& before, const Buffer& after)
{
    const bool first = std::memcmp(before.data(), after.data(), kRtBlockBytes) != 0;
    const bool second = std::memcmp(before.data() + kRtBlockBytes, after.data() + kRtBlockBytes, kRtBlockBytes) != 0;
    return !(first && second);
}

int commit(const RtVolume& volume, RtSegment& segment, const Buffer& after, RtError& error)
{
    const Buffer before = segment.buffer;
    segment.buffer = after;
    // The sync keeps a later copy into the blocks this write freed from
    // reaching the medium before it.
    if (rt_write_segment_change(volume, segment, before, error) != 0)
        return -1;
    return rt_device_sync(volume.device, error);
}

struct Squeeze {
    RtVolume& volume;
    const RtProgress& progress;
    RtSqueezeReport& report;
    RtError& error;
    std::unique_ptr<uint8_t[]> chunk;
    uint32_t chunk_blocks = 0;
    uint32_t files = 0;  // in the directory
    uint32_t done = 0;   // files passed so far
    // Whether the segment before the current one in the chain ends with
    // free blocks (which a file beginning the current one cannot take).
    bool free_before_segment = false;
};

void stays(Squeeze& squeeze, const Buffer& buffer, uint32_t index, uint32_t words, std::string why)
{
    const uint16_t start = static_cast<uint16_t>(start_of(buffer, index, words));
    squeeze.report.stayed.push_back(
        RtSqueezeNote{name_of(buffer, index, words), start, start, length_of(buffer, index, words), std::move(why)});
}

// Copies `length` blocks from `from` down to `to` (to + length <= from, so
// the old blocks are only read) and makes the copy lasting.
int copy_data(Squeeze& squeeze, uint32_t from, uint32_t to, uint32_t length)
{
    const RtBlockDevice& device = squeeze.volume.device;
    if (rt_copy_blocks(device, from, to, length,
                       {squeeze.chunk.get(), static_cast<std::size_t>(squeeze.chunk_blocks) * kRtBlockBytes},
                       squeeze.error) != 0)
        return -1;
    return rt_device_sync(device, squeeze.error);
}

// Puts the blocks of the run of free areas in front of entry `index` into
// the last of them, the others keeping no blocks, so the file at `index`
// sees all of it.  Done only as one block write; else the run stays split.
int gather_free(Squeeze& squeeze, RtSegment& segment, uint32_t index)
{
    const uint32_t words = segment.entry_words;
    Buffer after = segment.buffer;
    uint32_t total = 0;
    for (uint32_t i = index; i > 0 && is_free(after, i - 1, words); --i) {
        total += length_of(after, i - 1, words);
        set_length(after, i - 1, words, 0);
    }
    set_length(after, index - 1, words, static_cast<uint16_t>(total));
    if (after == segment.buffer || !one_block_change(segment.buffer, after))
        return 0;
    return commit(squeeze.volume, segment, after, squeeze.error);
}

// Entry `index` is a file: moves it into the free area in front of it, or
// notes why it stays.
int squeeze_file(Squeeze& squeeze, RtSegment& segment, uint32_t index)
{
    const uint32_t words = segment.entry_words;
    const Buffer& buffer = segment.buffer;
    const RtDirEntry file = rt_get_entry(buffer, rt_entry_offset(index, words));
    if (file.name[2] == kRtBadType) {
        stays(squeeze, buffer, index, words, "type BAD: it marks bad blocks");
        return 0;
    }
    if (index == 0) {
        stays(squeeze, buffer, index, words,
              squeeze.free_before_segment
                  ? "the free area in front of it ends the directory segment before: no single write moves it"
                  : kRtSqueezeInPlace);
        return 0;
    }
    if (!is_free(buffer, index - 1, words)) {
        stays(squeeze, buffer, index, words, kRtSqueezeInPlace);
        return 0;
    }
    if (gather_free(squeeze, segment, index) != 0)
        return -1;
    const uint16_t free = length_of(buffer, index - 1, words);
    if (free == 0) {
        stays(squeeze, buffer, index, words, kRtSqueezeInPlace);
        return 0;
    }
    if (file.length > free) {
        stays(squeeze, buffer, index, words,
              "the free area in front of it (" + std::to_string(free) +
                  " blocks) is shorter than the file: the copy would overwrite its only one");
        return 0;
    }
    // The file's entry takes the free area's place and the free area goes
    // behind it, extra words and all; the two runs keep their sum, so every
    // entry behind keeps its blocks.
    Buffer after = buffer;
    const std::size_t entry_bytes = static_cast<std::size_t>(words) * 2;
    const std::size_t free_at = rt_entry_offset(index - 1, words);
    const std::size_t file_at = rt_entry_offset(index, words);
    std::memcpy(after.data() + free_at, buffer.data() + file_at, entry_bytes);
    std::memcpy(after.data() + file_at, buffer.data() + free_at, entry_bytes);
    if (!one_block_change(buffer, after)) {
        stays(squeeze, buffer, index, words,
              "its entry and the free area's in front lie in both blocks of a directory segment: no single write "
              "moves it");
        return 0;
    }
    const uint32_t from = start_of(buffer, index, words);
    const uint32_t to = from - free;
    const std::string name = name_of(buffer, index, words);
    if (squeeze.progress.item)
        squeeze.progress.item(name);
    if (copy_data(squeeze, from, to, file.length) != 0 || commit(squeeze.volume, segment, after, squeeze.error) != 0)
        return -1;
    squeeze.report.moved.push_back(RtSqueezeNote{name, static_cast<uint16_t>(from), static_cast<uint16_t>(to),
                                                 file.length, ""});
    return 0;
}

// Entries of `buffer` in front of its end mark, without the empty areas
// of no blocks (which moving files leave behind), the end mark after
// them.  A segment keeps at least one entry.
Buffer without_empty_entries(const Buffer& buffer, uint32_t words, uint32_t end)
{
    Buffer after = buffer;
    const std::size_t entry_bytes = static_cast<std::size_t>(words) * 2;
    uint32_t kept = 0;
    for (uint32_t i = 0; i < end; ++i) {
        const bool last_chance = kept == 0 && i + 1 == end;
        if (is_free(buffer, i, words) && length_of(buffer, i, words) == 0 && !last_chance)
            continue;
        std::memcpy(after.data() + rt_entry_offset(kept, words), buffer.data() + rt_entry_offset(i, words),
                    entry_bytes);
        ++kept;
    }
    // The end mark's entry may be cut by the segment's end.
    const std::size_t mark = rt_entry_offset(end, words);
    const std::size_t mark_bytes = std::min(entry_bytes, kRtSegmentBytes - mark);
    std::memmove(after.data() + rt_entry_offset(kept, words), buffer.data() + mark, mark_bytes);
    return after;
}

// The end of a segment's squeeze: empty areas of no blocks go and
// adjacent ones join, when one block write does it; else only the joining,
// when that is one block write.
int tidy_segment(Squeeze& squeeze, RtSegment& segment)
{
    const int end = rt_end_mark_index(segment);
    if (end < 0)
        return 0;
    RtSegment scratch = segment;
    scratch.buffer = without_empty_entries(segment.buffer, segment.entry_words, static_cast<uint32_t>(end));
    rt_merge_empty_areas(scratch);
    if (scratch.buffer == segment.buffer)
        return 0;
    if (!one_block_change(segment.buffer, scratch.buffer)) {
        scratch.buffer = segment.buffer;
        rt_merge_empty_areas(scratch);
        if (scratch.buffer == segment.buffer || !one_block_change(segment.buffer, scratch.buffer))
            return 0;
    }
    return commit(squeeze.volume, segment, scratch.buffer, squeeze.error);
}

int squeeze_segment(Squeeze& squeeze, RtSegment& segment)
{
    const uint32_t words = segment.entry_words;
    const int end = rt_end_mark_index(segment);
    if (end < 0) {
        squeeze.error.code = kRtErrDirectory;
        return -1;
    }
    for (uint32_t index = 0; index < static_cast<uint32_t>(end); ++index) {
        const RtDirEntry entry = rt_get_entry(segment.buffer, rt_entry_offset(index, words));
        if (!rt_is_file(entry))
            continue;
        if (squeeze.progress.stop && squeeze.progress.stop()) {
            squeeze.report.stopped = true;
            squeeze.error = RtError{};
            return -1;
        }
        if (squeeze_file(squeeze, segment, index) != 0)
            return -1;
        ++squeeze.done;
        if (squeeze.progress.advance)
            squeeze.progress.advance(squeeze.done, squeeze.files);
    }
    if (tidy_segment(squeeze, segment) != 0)
        return -1;
    const int last = rt_end_mark_index(segment) - 1;
    squeeze.free_before_segment = last >= 0 && is_free(segment.buffer, static_cast<uint32_t>(last), words) &&
                                  length_of(segment.buffer, static_cast<uint32_t>(last), words) > 0;
    return 0;
}

uint32_t count_files(RtVolume& volume)
{
    uint32_t files = 0;
    const RtSegmentTable& table = volume.segments;
    for (int i = 0; i < table.count; ++i) {
        const RtSegment& segment = *table.slots[table.chain[static_cast<std::size_t>(i)]];
        const int end = rt_end_mark_index(segment);
        for (int j = 0; j < end; ++j)
            files += rt_is_file(rt_get_entry(segment.buffer, rt_entry_offset(static_cast<uint32_t>(j),
                                                                             segment.entry_words)))
                         ? 1
                         : 0;
    }
    return files;
}

}  // namespace

int rt_squeeze_in_place(RtVolume& volume, const RtProgress& progress, RtSqueezeReport& report, RtError& error,
                        uint32_t chunk_blocks)
{
    error = RtError{};
    Squeeze squeeze{volume, progress, report, error, nullptr};
    squeeze.chunk_blocks = std::clamp<uint32_t>(chunk_blocks, 1, kRtMaxChunkBlocks);
    squeeze.chunk.reset(new (std::nothrow) uint8_t[static_cast<std::size_t>(squeeze.chunk_blocks) * kRtBlockBytes]);
    if (!squeeze.chunk) {
        error.code = kRtErrMemory;
        return -1;
    }
    squeeze.files = count_files(volume);
    const RtSegmentTable& table = volume.segments;
    for (int i = 0; i < table.count; ++i) {
        RtSegment* segment = rt_loaded_segment(volume, table.chain[static_cast<std::size_t>(i)]);
        if (segment == nullptr) {
            error.code = kRtErrDirectory;
            return -1;
        }
        if (squeeze_segment(squeeze, *segment) != 0)
            return -1;
    }
    return 0;
}
