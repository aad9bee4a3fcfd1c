/*
 * Builds and writes a whole new directory in the order rt_directory_commit.h gives.
 * rt_committed_directory reads the committed state from a loaded volume. rt_commit_possible and
 * chosen_slots decide whether the entries fit and which free slots take segments 2..k. build lays
 * the entries out as segment buffers, and rt_commit_directory writes them ahead of block 6.
 * rt_committed_after then gives the resulting state. Each step works out the same slot choice
 * again from the same pre-commit RtCommittedDirectory.
 */
#include "rt11/rt_directory_commit.h"

#include <algorithm>
#include <cstring>

#include "rt11/le_words.h"
#include "rt11/rt_segments.h"

namespace {

using Buffer = std::array<uint8_t, kRtSegmentBytes>;

uint32_t words_of(const RtCommittedDirectory& committed)
{
    return rt_entry_words(committed.extra_bytes);
}

// A slot the new chain may use: allotted, stored in front of the data,
// and not in the committed chain.
bool slot_free(const RtCommittedDirectory& committed, uint16_t number)
{
    // Both blocks of the slot must end before the first data block, so a new segment never lands
    // on file data; the kRtMaxSegments bound keeps the in_chain index in range.
    return number >= 2 && number <= committed.total && number <= kRtMaxSegments &&
           rt_segment_block(number) + 1 < committed.first_block && !committed.in_chain[number - 1u];
}

// Segment numbers for segments 2..k of a commit, in chain order; fewer
// than k - 1 when there are not enough.
std::vector<uint16_t> chosen_slots(const RtCommittedDirectory& committed, uint32_t segments, RtCommitKind kind)
{
    std::vector<uint16_t> slots;
    // For the final commit only slots 2..k qualify; a taken one leaves the list short, and
    // rt_commit_possible then refuses.
    if (kind == RtCommitKind::final) {
        for (uint16_t number = 2; number <= segments; ++number)
            if (slot_free(committed, number))
                slots.push_back(number);
        return slots;
    }
    // Scans down from the highest slot until k - 1 are found; the number >= 2 test also keeps the
    // uint16_t from wrapping.
    for (uint16_t number = kRtMaxSegments; number >= 2 && slots.size() + 1 < segments; --number)
        if (slot_free(committed, number))
            slots.push_back(number);
    std::reverse(slots.begin(), slots.end());
    return slots;
}

uint32_t first_capacity(const RtCommittedDirectory& committed, RtCommitKind kind)
{
    return rt_segment_capacity(words_of(committed), kind == RtCommitKind::intermediate);
}

uint16_t entry_length(const RtRawEntry& entry)
{
    return le_get16(entry, kEntLength);
}

struct Built {
    std::vector<Buffer> segments;  // in chain order
    std::vector<uint16_t> numbers; // their segment numbers
    std::vector<uint32_t> ends;    // byte just past each one's end mark status word
};

// The segments of a commit: entries split in chain order, each segment's
// header with the kept words and its own first block, an end mark after
// its entries, zeros behind.
Built build(const RtCommittedDirectory& committed, const std::vector<RtRawEntry>& entries, RtCommitKind kind,
            const std::vector<uint16_t>& slots)
{
    const uint32_t words = words_of(committed);
    const uint32_t first = first_capacity(committed, kind);
    const uint32_t others = rt_segment_capacity(words, false);
    const uint32_t segments = rt_commit_segments(committed, entries.size(), kind);
    Built built;
    built.numbers.push_back(1);
    built.numbers.insert(built.numbers.end(), slots.begin(), slots.end());
    std::size_t next_entry = 0;
    // Advanced by each entry's length, so every segment's header names the data block where its
    // first entry starts.
    uint32_t block = committed.first_block;
    for (uint32_t s = 0; s < segments; ++s) {
        Buffer buffer{};
        RtSegmentHeader header{};
        header.total = committed.total;
        // The last segment links to 0, which ends the chain; every header records the new segment
        // count as the highest in use.
        header.next = s + 1 < segments ? built.numbers[s + 1] : 0;
        header.highest = static_cast<uint16_t>(segments);
        header.extra_bytes = committed.extra_bytes;
        header.first_block = static_cast<uint16_t>(block);
        rt_put_segment_header(buffer, header);
        // Segment 1 takes up to its own capacity, the others up to a full segment's, and the last
        // takes what remains.
        const std::size_t take = std::min<std::size_t>(s == 0 ? first : others, entries.size() - next_entry);
        for (std::size_t i = 0; i < take; ++i, ++next_entry) {
            const RtRawEntry& entry = entries[next_entry];
            // The buffer starts zeroed, so an entry shorter than words * 2 bytes is padded with
            // zeros and a longer one is cut.
            std::memcpy(buffer.data() + rt_entry_offset(static_cast<uint32_t>(i), words), entry.data(),
                        std::min<std::size_t>(entry.size(), words * 2u));
            block += entry_length(entry);
        }
        const std::size_t mark = rt_entry_offset(static_cast<uint32_t>(take), words);
        le_put16(buffer, mark + kEntStatus, kStatusEndOfSegment);
        built.segments.push_back(buffer);
        built.ends.push_back(static_cast<uint32_t>(mark + 2));
    }
    return built;
}

int write_blocks(const RtBlockDevice& device, uint32_t block, uint32_t count, const uint8_t* bytes,
                 RtError& error)
{
    return rt_device_write(device, block, count,
                           std::span<const uint8_t>(bytes, static_cast<std::size_t>(count) * kRtBlockBytes), error);
}

int refuse(RtError& error)
{
    error = RtError{};
    error.code = kRtErrDirectory;
    return -1;
}

}  // namespace

RtCommittedDirectory rt_committed_directory(RtVolume& volume)
{
    RtCommittedDirectory committed;
    const RtSegment* first = rt_first_segment(volume);
    // A volume with no first segment gives count 0, which rt_commit_possible refuses.
    if (first == nullptr)
        return committed;
    const RtSegmentHeader header = rt_get_segment_header(first->buffer);
    committed.total = header.total;
    committed.extra_bytes = header.extra_bytes;
    committed.first_block = header.first_block;
    const RtSegmentTable& table = volume.segments;
    for (int i = 0; i < table.count; ++i) {
        const uint16_t slot = table.chain[static_cast<std::size_t>(i)];
        committed.in_chain[slot] = true;
        committed.chain[static_cast<std::size_t>(i)] = slot;
    }
    committed.count = static_cast<uint16_t>(table.count);
    const int end = rt_end_mark_index(*first);
    // True only when the end mark's status word ends within the first block, the one case in which
    // a later commit may write block 7.
    committed.first_in_block_6 =
        end >= 0 && rt_entry_offset(static_cast<uint32_t>(end), first->entry_words) + 2 <= kRtBlockBytes;
    return committed;
}

uint32_t rt_segment_capacity(uint32_t words, bool first_block_only)
{
    // With 512-word segments, 5 header words and 7-word entries this gives (512 - 1 - 5) / 7 = 72
    // entries, or (256 - 1 - 5) / 7 = 35 within block 6; a word count of 0 gives 0 instead of
    // dividing.
    const uint32_t limit = first_block_only ? static_cast<uint32_t>(kRtSegmentWords / 2) : kRtSegmentWords;
    // The end mark's status word after n entries is word 5 + n * words,
    // which must lie below the limit.
    return words == 0 ? 0 : (limit - 1 - kSegHeaderWords) / words;
}

uint32_t rt_commit_segments(const RtCommittedDirectory& committed, std::size_t count, RtCommitKind kind)
{
    const uint32_t first = first_capacity(committed, kind);
    const uint32_t others = rt_segment_capacity(words_of(committed), false);
    if (count <= first || others == 0)
        return 1;
    // Ceiling division over the entries beyond segment 1: 100 entries at 72 a segment give 1 + (28
    // + 71) / 72 = 2 segments.
    return 1 + static_cast<uint32_t>((count - first + others - 1) / others);
}

bool rt_commit_possible(const RtCommittedDirectory& committed, std::size_t count, RtCommitKind kind)
{
    // No entries, no committed chain, or entries too large even for block 6 make a commit
    // impossible.
    if (count == 0 || committed.count == 0 || rt_segment_capacity(words_of(committed), true) == 0)
        return false;
    const uint32_t segments = rt_commit_segments(committed, count, kind);
    if (segments > kRtMaxSegments || chosen_slots(committed, segments, kind).size() + 1 != segments)
        return false;
    // A segment 1 reaching block 7 goes over one that lies in block 6 only.
    const uint32_t in_first = std::min<std::size_t>(count, first_capacity(committed, kind));
    return committed.first_in_block_6 ||
           in_first <= rt_segment_capacity(words_of(committed), true);
}

bool rt_directory_is(RtVolume& volume, const std::vector<RtRawEntry>& entries)
{
    const RtCommittedDirectory committed = rt_committed_directory(volume);
    const uint32_t segments = rt_commit_segments(committed, entries.size(), RtCommitKind::final);
    if (committed.count != segments)
        return false;
    std::vector<uint16_t> slots;
    for (uint16_t number = 2; number <= segments; ++number)
        slots.push_back(number);
    const Built built = build(committed, entries, RtCommitKind::final, slots);
    for (uint32_t s = 0; s < segments; ++s) {
        const RtSegment* loaded = rt_loaded_segment(volume, committed.chain[s]);
        // Segment s + 1 must lie in slot index s and match byte for byte up to its end mark; bytes
        // behind the mark are not compared.
        if (loaded == nullptr || committed.chain[s] != s ||
            std::memcmp(loaded->buffer.data(), built.segments[s].data(), built.ends[s]) != 0)
            return false;
    }
    return true;
}

int rt_commit_directory(const RtBlockDevice& device, RtCommittedDirectory& committed,
                        const std::vector<RtRawEntry>& entries, RtCommitKind kind, RtError& error)
{
    if (!rt_commit_possible(committed, entries.size(), kind))
        return refuse(error);
    const uint32_t segments = rt_commit_segments(committed, entries.size(), kind);
    const std::vector<uint16_t> slots = chosen_slots(committed, segments, kind);
    const Built built = build(committed, entries, kind, slots);

    // Segments 2..k, and block 7 of segment 1 when it is used: all behind
    // what the committed directory reaches.
    for (uint32_t s = 1; s < segments; ++s)
        if (write_blocks(device, rt_segment_block(built.numbers[s]), 2, built.segments[s].data(), error) != 0)
            return -1;
    // Segment 1 reaches block 7 when its end mark's status word ends past the first block; only
    // then is block 7 written, still before the sync.
    const bool second_block = built.ends[0] > kRtBlockBytes;
    if (second_block &&
        write_blocks(device, kRtDirectoryBlock + 1, 1, built.segments[0].data() + kRtBlockBytes, error) != 0)
        return -1;
    // Puts every earlier write on the medium before the single write of block 6 switches readers
    // to the new directory.
    if (rt_device_sync(device, error) != 0)
        return -1;
    if (write_blocks(device, kRtDirectoryBlock, 1, built.segments[0].data(), error) != 0)
        return -1;

    // Computed from the pre-commit state that chosen_slots used above, so the recorded chain
    // matches the slots written; it comes before the last sync, so a failure there leaves
    // committed describing the new directory.
    committed = rt_committed_after(committed, entries.size(), kind);
    return rt_device_sync(device, error);
}

RtCommittedDirectory rt_committed_after(const RtCommittedDirectory& committed, std::size_t count, RtCommitKind kind)
{
    const uint32_t segments = rt_commit_segments(committed, count, kind);
    std::vector<uint16_t> numbers{1};
    const std::vector<uint16_t> slots = chosen_slots(committed, segments, kind);
    numbers.insert(numbers.end(), slots.begin(), slots.end());
    RtCommittedDirectory now = committed;
    // The old chain is dropped entirely; the loop bound on numbers guards against a short slot
    // list.
    now.in_chain.fill(false);
    for (uint32_t s = 0; s < segments && s < numbers.size(); ++s) {
        now.in_chain[numbers[s] - 1u] = true;
        now.chain[s] = static_cast<uint16_t>(numbers[s] - 1u);
    }
    now.count = static_cast<uint16_t>(segments);
    // Recomputed for the next commit: segment 1 counts as lying in block 6 when the entries it
    // takes fit there.
    now.first_in_block_6 = std::min<std::size_t>(count, first_capacity(committed, kind)) <=
                           rt_segment_capacity(words_of(committed), true);
    return now;
}
