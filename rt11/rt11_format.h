// The RT-11 file structure as this program reads and writes it.
//
// A volume is a run of 512-byte blocks.  Block 0 is the boot block, block 1
// the home block, 2 to 5 are reserved, and the directory starts at block 6:
// segment k (k = 1, 2, ...) occupies blocks 6 + 2(k - 1) and 7 + 2(k - 1).
// Each segment is 512 words: a five-word header, then entries one after
// another until an end-of-segment entry.  Every entry describes a run of
// blocks (a file or a free area) that follows the previous entry's run.
// All words are little-endian.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "rt11/rad50.h"
#include "rt11/rt_date.h"

inline constexpr uint16_t kRtHomeBlock = 1;
inline constexpr uint16_t kRtDirectoryBlock = 6;
inline constexpr std::size_t kRtSegmentBytes = 1024;
inline constexpr std::size_t kRtSegmentWords = 512;
// The directory can be given at most this many segments.
inline constexpr uint16_t kRtMaxSegments = 31;

// First block of directory segment `number` (1-based).
inline constexpr uint32_t rt_segment_block(uint32_t number)
{
    return kRtDirectoryBlock + 2 * (number - 1);
}

// ---- Home block (block 1) ----

// Byte offsets of the home block's words and texts.  The first words
// belong to the bad-block replacement table; a fresh volume's table is
// empty, which the system marks with 170000 and 007777 (octal) in its
// second and third words and 177777 at octal 700.
inline constexpr std::size_t kHomeBadBlockTable = 2;    // octal 2 and 4
inline constexpr std::size_t kHomeInitRestore = 448;    // octal 700
inline constexpr std::size_t kHomeClusterSize = 466;    // octal 722
inline constexpr std::size_t kHomeDirectoryStart = 468; // octal 724
inline constexpr std::size_t kHomeSystemVersion = 470;  // octal 726, Radix-50
inline constexpr std::size_t kHomeVolumeId = 472;       // octal 730, 12 ASCII bytes
inline constexpr std::size_t kHomeOwnerName = 484;      // octal 744, 12 ASCII bytes
inline constexpr std::size_t kHomeSystemId = 496;       // octal 760, 12 ASCII bytes
inline constexpr std::size_t kHomeChecksum = 510;       // octal 776

struct RtHomeBlock {
    uint16_t cluster_size = 1;
    uint16_t directory_start = kRtDirectoryBlock;
    uint16_t system_version = 0107123;  // Radix-50 "V05", as the system writes it
    std::array<char, 12> volume_id{'R', 'T', '1', '1', 'A', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    std::array<char, 12> owner_name{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    std::array<char, 12> system_id{'D', 'E', 'C', 'R', 'T', '1', '1', 'A', ' ', ' ', ' ', ' '};
};

// Writes the whole 512-byte block as a fresh volume's: the empty bad-block
// table's marks, the record's fields, zeros elsewhere, and the checksum.
void rt_home_block_encode(const RtHomeBlock& home, std::span<uint8_t, 512> block);

// Checksum of a home block: the 16-bit sum of its first 255 words, the
// word the checksum is stored in left out.
uint16_t rt_home_block_checksum(std::span<const uint8_t, 512> block);

// The record's fields as a home block holds them (the bad-block table
// and the checksum are not part of the record).  The texts come back as
// the 12 bytes stored, whatever they are.
RtHomeBlock rt_home_block_decode(std::span<const uint8_t, 512> block);

// The id texts (volume id, owner name) are 12 ASCII bytes, padded with
// blanks.  A text can be one when it has at most 12 characters, each a
// printable ASCII one (blank to tilde).
inline constexpr std::size_t kRtHomeIdBytes = 12;
bool rt_home_id_valid(std::string_view text);
// The 12 bytes of an id text: the text, blank padded (and cut at 12).
std::array<char, 12> rt_home_id(std::string_view text);

// ---- Directory segment header (words 0 to 4) ----

inline constexpr std::size_t kSegTotal = 0;       // segments allotted
inline constexpr std::size_t kSegNext = 2;        // next segment, 0 = last
inline constexpr std::size_t kSegHighest = 4;     // highest segment in use
inline constexpr std::size_t kSegExtraBytes = 6;  // extra bytes per entry
inline constexpr std::size_t kSegFirstBlock = 8;  // start block of the first entry
inline constexpr std::size_t kSegHeaderWords = 5;

struct RtSegmentHeader {
    uint16_t total;
    uint16_t next;
    uint16_t highest;
    uint16_t extra_bytes;
    uint16_t first_block;
};

RtSegmentHeader rt_get_segment_header(std::span<const uint8_t> segment);
void rt_put_segment_header(std::span<uint8_t> segment, const RtSegmentHeader& header);

// Entry size in words for a header's extra-bytes word.
inline uint32_t rt_entry_words(uint16_t extra_bytes)
{
    return (static_cast<uint32_t>(extra_bytes) + 14) / 2;
}

// ---- Directory entry (7 words and the extra bytes) ----

inline constexpr std::size_t kEntStatus = 0;
inline constexpr std::size_t kEntName = 2;       // two Radix-50 words
inline constexpr std::size_t kEntExtension = 6;  // one Radix-50 word
inline constexpr std::size_t kEntLength = 8;     // blocks
inline constexpr std::size_t kEntJobChannel = 10;
inline constexpr std::size_t kEntDate = 12;
inline constexpr std::size_t kEntFixedWords = 7;

inline constexpr uint16_t kStatusTentative = 0x0100;
inline constexpr uint16_t kStatusEmpty = 0x0200;
inline constexpr uint16_t kStatusPermanent = 0x0400;
inline constexpr uint16_t kStatusEndOfSegment = 0x0800;
inline constexpr uint16_t kStatusProtected = 0x8000;

struct RtDirEntry {
    uint16_t status;
    std::array<uint16_t, 3> name;  // name (two words) and extension
    uint16_t length;
    uint16_t job_channel;
    uint16_t date;
};

// The entry whose status word is at byte `offset` of the segment.
RtDirEntry rt_get_entry(std::span<const uint8_t> segment, std::size_t offset);
// Writes the seven fixed words; extra bytes after them stay as they are.
void rt_put_entry(std::span<uint8_t> segment, std::size_t offset, const RtDirEntry& entry);

// An entry with the end-of-segment bit ends the segment, whatever else is
// set; a permanent entry with a non-zero first name word is a file; every
// other entry (empty, tentative, zero) is a free area.
inline bool rt_is_end_of_segment(uint16_t status) { return (status & kStatusEndOfSegment) != 0; }
inline bool rt_is_file(const RtDirEntry& entry)
{
    return (entry.status & kStatusPermanent) != 0 && entry.name[0] != 0;
}
