// The directory's part of a check: segment 1's header, the chain of
// segments from it, and the layout of each segment's entries.  The chain
// is followed as far as it can be trusted: a link out of the allotment,
// into the data or back to a segment already visited ends it, and so does
// a segment that cannot be read.
#include <algorithm>
#include <array>

#include "rt11/le_words.h"
#include "rt11/rt11_format.h"
#include "rt11/rt_check_steps.h"
#include "rt11/rt_segments.h"

namespace {

using Buffer = std::array<uint8_t, kRtSegmentBytes>;

void error_at(std::vector<RtFinding>& findings, uint16_t segment, uint16_t entry, std::string text)
{
    rt_add_finding(findings, RtCheckLevel::error, segment, entry, std::move(text));
}

bool read_segment(const RtVolume& volume, uint16_t number, Buffer& buffer, std::vector<RtFinding>& findings)
{
    RtError error;
    if (rt_read_segment(volume, static_cast<uint16_t>(rt_segment_block(number)), buffer, error) == 0)
        return true;
    error_at(findings, number, 0, "cannot be read: " + rt_error_text(error));
    return false;
}

bool total_in_range(uint16_t total)
{
    return total >= 1 && total <= kRtMaxSegments;
}

void check_first_header(const RtSegmentHeader& header, uint32_t directory_end, std::vector<RtFinding>& findings)
{
    if (!total_in_range(header.total))
        error_at(findings, 1, 0, "allots " + std::to_string(header.total) + " segments; a directory has 1 to 31");
    if (header.first_block < directory_end)
        error_at(findings, 1, 0,
                 "the data begins at block " + std::to_string(header.first_block) +
                     ", inside the directory (blocks 6 to " + std::to_string(directory_end - 1) + ")");
    else if (header.first_block > directory_end)
        rt_add_finding(findings, RtCheckLevel::warning, 1, 0,
                       "blocks " + std::to_string(directory_end) + " to " + std::to_string(header.first_block - 1) +
                           ", between the directory and the data, are in no entry");
    if (header.extra_bytes % 2 != 0)
        error_at(findings, 1, 0, "entries have " + std::to_string(header.extra_bytes) + " extra bytes, an odd number");
}

// A later segment's header against segment 1's.
void check_header(uint16_t number, const RtSegmentHeader& header, const RtSegmentHeader& first,
                  std::vector<RtFinding>& findings)
{
    if (header.total != first.total)
        rt_add_finding(findings, RtCheckLevel::warning, number, 0,
                       "allots " + std::to_string(header.total) + " segments where segment 1 allots " +
                           std::to_string(first.total));
    if (header.extra_bytes != first.extra_bytes)
        error_at(findings, number, 0,
                 "has " + std::to_string(header.extra_bytes) + " extra bytes per entry where segment 1 has " +
                     std::to_string(first.extra_bytes));
}

// The word of the segment's end mark, stepping through entries of
// `words` words; 0 when no status word inside the segment carries it.
uint32_t end_mark_word(const Buffer& buffer, uint32_t words)
{
    for (uint32_t word = kSegHeaderWords; word < kRtSegmentWords; word += words)
        if (rt_is_end_of_segment(le_get16(buffer, word * 2)))
            return word;
    return 0;
}

// Reads the segment's entries into the directory, counting blocks from its
// header's word 4.  False when the segment's layout stopped the reading.
bool read_entries(const Buffer& buffer, uint16_t number, RtCheckedDirectory& directory,
                  std::vector<RtFinding>& findings)
{
    const RtSegmentHeader header = rt_get_segment_header(buffer);
    const uint32_t words = rt_entry_words(header.extra_bytes);
    // Without an end mark nothing tells where the entries stop, and the
    // words behind the last one would be taken for entries.
    const uint32_t end = end_mark_word(buffer, words);
    if (end == 0) {
        error_at(findings, number, 0, "has no end-of-segment mark");
        return false;
    }
    uint32_t block = header.first_block;
    const std::size_t segment_start = directory.entries.size();
    for (uint32_t word = kSegHeaderWords, place = 1; word < end; word += words, ++place) {
        const RtDirEntry raw = rt_get_entry(buffer, word * 2);
        const uint16_t entry = static_cast<uint16_t>(place);
        if (block + raw.length > kRtMaxVolumeBlocks) {
            error_at(findings, number, entry, "ends past block 65535, the last a volume can have");
            return false;
        }
        RtCheckedEntry checked;
        checked.segment = number;
        checked.entry = entry;
        checked.status = raw.status;
        checked.name = raw.name;
        checked.length = raw.length;
        checked.date = raw.date;
        checked.start = block;
        const bool first_in_segment = directory.entries.size() == segment_start;
        rt_check_entry(checked, first_in_segment ? nullptr : &directory.entries.back(), findings);
        directory.entries.push_back(checked);
        block += raw.length;
    }
    return true;
}

// Where segment `number` links, if the link can be followed; 0 at the
// chain's end or after a finding.
uint16_t follow_link(uint16_t number, const RtSegmentHeader& header, const RtSegmentHeader& first,
                     const std::array<bool, kRtMaxSegments + 1>& visited, std::vector<RtFinding>& findings)
{
    const uint16_t next = header.next;
    if (next == 0)
        return 0;
    const uint16_t allotted = total_in_range(first.total) ? first.total : kRtMaxSegments;
    if (next > allotted || next > header.total) {
        error_at(findings, number, 0,
                 "links to segment " + std::to_string(next) + ", beyond the " +
                     std::to_string(std::min(allotted, header.total)) + " segments allotted");
        return 0;
    }
    if (rt_segment_block(next) + 1 >= first.first_block) {
        error_at(findings, number, 0,
                 "links to segment " + std::to_string(next) + ", whose blocks lie among the data");
        return 0;
    }
    if (visited[next]) {
        error_at(findings, number, 0,
                 "links back to segment " + std::to_string(next) + ", which the chain has already visited");
        return 0;
    }
    return next;
}

}  // namespace

void rt_check_segments(const RtVolume& volume, RtCheckedDirectory& directory, std::vector<RtFinding>& findings)
{
    Buffer buffer{};
    if (!read_segment(volume, 1, buffer, findings))
        return;
    directory.read = true;
    const RtSegmentHeader first = rt_get_segment_header(buffer);
    directory.total = first.total;
    directory.first_data_block = first.first_block;
    directory.directory_end =
        total_in_range(first.total) ? rt_segment_block(first.total) + 2 : first.first_block;
    check_first_header(first, directory.directory_end, findings);

    std::array<bool, kRtMaxSegments + 1> visited{};
    uint16_t number = 1;
    uint16_t in_chain = 0;
    bool whole = true;
    for (;;) {
        visited[number] = true;
        ++in_chain;
        const RtSegmentHeader header = rt_get_segment_header(buffer);
        if (number != 1)
            check_header(number, header, first, findings);
        // A chain left in high slots (a squeeze that stopped) reads well,
        // but a split takes the slot above the highest in use and may come
        // upon it.
        if (number > first.highest)
            rt_add_finding(findings, RtCheckLevel::warning, number, 0,
                           "lies above the " + std::to_string(first.highest) +
                               " segments in use: squeeze the volume again to renumber the chain");
        if (!read_entries(buffer, number, directory, findings)) {
            // Behind a segment whose layout is broken, its link may be
            // anything; the chain ends here.
            whole = false;
            break;
        }
        const std::size_t findings_before = findings.size();
        const uint16_t next = follow_link(number, header, first, visited, findings);
        if (next == 0) {
            whole = findings.size() == findings_before;
            break;
        }
        if (!read_segment(volume, next, buffer, findings)) {
            whole = false;
            break;
        }
        number = next;
    }
    if (whole && first.highest != in_chain)
        error_at(findings, 1, 0,
                 "says " + std::to_string(first.highest) + " segments are in use; the chain holds " +
                     std::to_string(in_chain));
}
