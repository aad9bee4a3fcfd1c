// Test fixtures: small RT-11 volume images written from a readable
// description, so a test shows its case at a glance.
//
//   TestVolume volume;
//   volume.segments = {{.entries = {file("A.B", 5, rt_date_pack(1990, 3, 3)),
//                                   free_area(100)}}};
//   write_volume_file(volume, path);
//
// Segments are listed in chain order; each may name the physical segment it
// is stored in (so a chain 1 -> 3 -> 2 is three segments numbered 1, 3, 2),
// and any header word can be overridden to build a broken directory.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct TestEntry {
    uint16_t status = 0x0400;
    std::string name;  // "NAME.EXT", packed in Radix-50
    std::optional<std::array<uint16_t, 3>> raw_name;  // used instead of `name`
    uint16_t length = 0;
    uint16_t date = 0;
    std::vector<uint16_t> extra;  // extra words (the volume's extra bytes / 2)
    std::vector<uint8_t> data;    // written at the entry's start block
};

TestEntry file(const std::string& name, uint16_t length, uint16_t date = 0);
TestEntry protected_file(const std::string& name, uint16_t length, uint16_t date = 0);
TestEntry free_area(uint16_t length);
TestEntry tentative(const std::string& name, uint16_t length);
TestEntry with_status(uint16_t status, uint16_t length);

struct TestSegment {
    uint16_t number = 0;                   // physical segment; 0 = its place in the list
    std::vector<TestEntry> entries;
    std::optional<uint16_t> next;          // default: the following segment's number, 0 for the last
    std::optional<uint16_t> total;         // default: the volume's total
    std::optional<uint16_t> highest;       // default: the volume's highest
    std::optional<uint16_t> first_block;   // default: where the previous segment's entries ended
    bool end_mark = true;                  // an end-of-segment entry after the entries
};

struct TestVolume {
    uint16_t total = 4;                     // segments allotted (header word 0)
    std::optional<uint16_t> highest;        // default: the number of segments listed
    uint16_t extra_bytes = 0;
    std::optional<uint16_t> first_data_block;  // default: 6 + 2 * total
    std::vector<TestSegment> segments;      // in chain order
    std::optional<uint32_t> image_blocks;   // default: the end of the last entry
    bool footer = false;                    // append a simulator footer
};

// The first data block the description gives.
uint16_t test_first_data_block(const TestVolume& volume);

std::vector<uint8_t> build_volume_image(const TestVolume& volume);
void write_volume_file(const TestVolume& volume, const std::filesystem::path& path);

// A simulator footer: its four-byte tag, zeros, and the CRC-32 of its first 508 bytes.
std::array<uint8_t, 512> footer_block();

// Makes the image file the work disk (kind 2, no logical disk).  0 or -1.
int use_image_file(const std::filesystem::path& path);

// Segments for TestVolume::segments: in the list's place, or stored as
// physical segment `number`.
TestSegment segment(std::vector<TestEntry> entries);
TestSegment segment_at(uint16_t number, std::vector<TestEntry> entries);
TestSegment without_end_mark(TestSegment segment);

// The largest directory the format allows: 31 segments of 72 entries
// (no extra bytes), segment 1 first and then the others in reverse
// physical order.  Entry i of segment s (from 0) is a free area of two
// blocks when i % 4 == 3, else a one-block file named F<100 s + i>.X:
// 54 files and 18 free areas a segment.
TestVolume largest_directory();
