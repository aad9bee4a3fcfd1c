// Encoding and decoding of the home block, segment headers and directory
// entries through little-endian words at their named offsets.
#include "rt11/rt11_format.h"

#include <algorithm>

#include "rt11/le_words.h"

namespace {

void put_text(std::span<uint8_t> block, std::size_t offset, const std::array<char, 12>& text)
{
    // Copies all 12 bytes with no bounds check; the fixed offsets 472, 484 and 496 end at byte 508
    // at the latest, inside the block.
    for (std::size_t i = 0; i < text.size(); ++i)
        block[offset + i] = static_cast<uint8_t>(text[i]);
}

std::array<char, 12> get_text(std::span<const uint8_t> block, std::size_t offset)
{
    std::array<char, 12> text{};
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>(block[offset + i]);
    return text;
}

}  // namespace

uint16_t rt_home_block_checksum(std::span<const uint8_t, 512> block)
{
    uint16_t sum = 0;
    // Sums the 255 words at bytes 0 to 508, wrapping modulo 65,536, and stops before the checksum
    // word at 510.
    for (std::size_t offset = 0; offset < kHomeChecksum; offset += 2)
        sum = static_cast<uint16_t>(sum + le_get16(block, offset));
    return sum;
}

void rt_home_block_encode(const RtHomeBlock& home, std::span<uint8_t, 512> block)
{
    // Zeroing first clears whatever the buffer held. The checksum is written last because it
    // covers every word set before it.
    std::fill(block.begin(), block.end(), uint8_t{0});
    le_put16(block, kHomeBadBlockTable, 0170000);
    le_put16(block, kHomeBadBlockTable + 2, 0007777);
    le_put16(block, kHomeInitRestore, 0177777);
    le_put16(block, kHomeClusterSize, home.cluster_size);
    le_put16(block, kHomeDirectoryStart, home.directory_start);
    le_put16(block, kHomeSystemVersion, home.system_version);
    put_text(block, kHomeVolumeId, home.volume_id);
    put_text(block, kHomeOwnerName, home.owner_name);
    put_text(block, kHomeSystemId, home.system_id);
    le_put16(block, kHomeChecksum, rt_home_block_checksum(block));
}

RtHomeBlock rt_home_block_decode(std::span<const uint8_t, 512> block)
{
    // The stored checksum is not checked here, and the bad-block table is not read back.
    RtHomeBlock home;
    home.cluster_size = le_get16(block, kHomeClusterSize);
    home.directory_start = le_get16(block, kHomeDirectoryStart);
    home.system_version = le_get16(block, kHomeSystemVersion);
    home.volume_id = get_text(block, kHomeVolumeId);
    home.owner_name = get_text(block, kHomeOwnerName);
    home.system_id = get_text(block, kHomeSystemId);
    return home;
}

bool rt_home_id_valid(std::string_view text)
{
    // An empty text passes, and its padded id is all blanks.
    return text.size() <= kRtHomeIdBytes &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

std::array<char, 12> rt_home_id(std::string_view text)
{
    std::array<char, 12> id{};
    // Pads with blanks, then copies at most 12 bytes: "DATA" becomes DATA and eight blanks, while
    // a 15-character text loses its last 3.
    id.fill(' ');
    std::copy_n(text.begin(), std::min(text.size(), id.size()), id.begin());
    return id;
}

RtSegmentHeader rt_get_segment_header(std::span<const uint8_t> segment)
{
    // le_get16 gives 0 for a word past a short span, so a truncated segment yields zero header
    // words instead of a read past its end.
    return RtSegmentHeader{
        le_get16(segment, kSegTotal),      le_get16(segment, kSegNext),
        le_get16(segment, kSegHighest),    le_get16(segment, kSegExtraBytes),
        le_get16(segment, kSegFirstBlock),
    };
}

void rt_put_segment_header(std::span<uint8_t> segment, const RtSegmentHeader& header)
{
    // Writes the five header words in place and leaves the rest of the segment untouched.
    le_put16(segment, kSegTotal, header.total);
    le_put16(segment, kSegNext, header.next);
    le_put16(segment, kSegHighest, header.highest);
    le_put16(segment, kSegExtraBytes, header.extra_bytes);
    le_put16(segment, kSegFirstBlock, header.first_block);
}

RtDirEntry rt_get_entry(std::span<const uint8_t> segment, std::size_t offset)
{
    // Words past the segment's end read as 0, and a status of 0 makes the entry a free area by
    // rt_is_file.
    return RtDirEntry{
        le_get16(segment, offset + kEntStatus),
        {le_get16(segment, offset + kEntName), le_get16(segment, offset + kEntName + 2),
         le_get16(segment, offset + kEntExtension)},
        le_get16(segment, offset + kEntLength),
        le_get16(segment, offset + kEntJobChannel),
        le_get16(segment, offset + kEntDate),
    };
}

void rt_put_entry(std::span<uint8_t> segment, std::size_t offset, const RtDirEntry& entry)
{
    // le_put16 skips any word that would pass the segment's end instead of writing it.
    le_put16(segment, offset + kEntStatus, entry.status);
    le_put16(segment, offset + kEntName, entry.name[0]);
    le_put16(segment, offset + kEntName + 2, entry.name[1]);
    le_put16(segment, offset + kEntExtension, entry.name[2]);
    le_put16(segment, offset + kEntLength, entry.length);
    le_put16(segment, offset + kEntJobChannel, entry.job_channel);
    le_put16(segment, offset + kEntDate, entry.date);
}
