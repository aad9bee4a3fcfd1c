// The steps of a volume check (rt_check.h), each over what the one before
// it read: the home block; the chain of segments and their entries; the
// names and dates of the entries; the blocks the entries describe.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rt11/rt_check.h"

// An entry as the check read it from its segment.
struct RtCheckedEntry {
    uint16_t segment = 0;  // segment number
    uint16_t entry = 0;    // place in the segment from 1
    uint16_t status = 0;
    std::array<uint16_t, 3> name{0, 0, 0};
    uint16_t length = 0;
    uint16_t date = 0;
    uint32_t start = 0;    // where the segment's count put it
};

struct RtCheckedDirectory {
    bool read = false;              // segment 1 was read
    uint16_t total = 0;             // segments allotted, as segment 1 says
    uint16_t first_data_block = 0;  // segment 1's header word 4
    // The first block behind the directory: 6 + 2 * the segments allotted;
    // when segment 1's word for them is out of range, nothing tells the
    // directory's size, and its first data block is taken instead.
    uint32_t directory_end = 0;
    std::vector<RtCheckedEntry> entries;  // in chain order, as far as the chain could be followed
};

// A finding into the list.
void rt_add_finding(std::vector<RtFinding>& findings, RtCheckLevel level, uint16_t segment, uint16_t entry,
                    std::string text);

// A word in octal with a leading 0, as the system's documents write words.
std::string rt_octal(uint16_t word);

// "NAME.EXT" of an entry's name words, as the walker spells it.
std::string rt_checked_name(const RtCheckedEntry& entry);

// Whether an entry is a file: permanent with a first name word.
bool rt_checked_is_file(const RtCheckedEntry& entry);

void rt_check_home_block(const RtVolume& volume, std::vector<RtFinding>& findings);

// Follows the chain from segment 1 and reads every entry; the header,
// link and entry-layout findings.
void rt_check_segments(const RtVolume& volume, RtCheckedDirectory& directory, std::vector<RtFinding>& findings);

// One entry: status bits, name, date, and its neighbour before it in its
// segment (nullptr for a segment's first entry).
void rt_check_entry(const RtCheckedEntry& entry, const RtCheckedEntry* before, std::vector<RtFinding>& findings);

// Two files of one name.
void rt_check_names(const std::vector<RtCheckedEntry>& entries, std::vector<RtFinding>& findings);

// Blocks over the directory, over each other, past the volume's end or
// in no entry at all.
void rt_check_space(const RtVolume& volume, const RtCheckedDirectory& directory, std::vector<RtFinding>& findings);
