/*
 * Turns a TestVolume description into the bytes of an RT-11 volume image. It writes a home block
 * in block 1, encodes each segment's header and entries into a two-block buffer placed at its
 * physical segment's block, then writes any entry data at that entry's start block. Start blocks
 * run on from segment to segment unless a segment overrides them. write_volume_file saves the
 * image, and use_image_file makes such a file the work disk through the shared work_disk state.
 */
#include "quillon/rt11/tests/volume_builder.h"

#include <fstream>
#include <stdexcept>

#include "rt11/crc32.h"
#include "quillon/disk/work_disk.h"
#include "rt11/le_words.h"
#include "rt11/rt11_format.h"
#include "quillon/rt11/rt_directory.h"

TestEntry file(const std::string& name, uint16_t length, uint16_t date)
{
    TestEntry entry;
    entry.status = kStatusPermanent;
    entry.name = name;
    entry.length = length;
    entry.date = date;
    return entry;
}

TestEntry protected_file(const std::string& name, uint16_t length, uint16_t date)
{
    TestEntry entry = file(name, length, date);
    entry.status |= kStatusProtected;
    return entry;
}

TestEntry free_area(uint16_t length)
{
    return with_status(kStatusEmpty, length);
}

TestEntry tentative(const std::string& name, uint16_t length)
{
    TestEntry entry = file(name, length);
    entry.status = kStatusTentative;
    return entry;
}

TestEntry with_status(uint16_t status, uint16_t length)
{
    TestEntry entry;
    entry.status = status;
    entry.length = length;
    return entry;
}

// With the default total of 4 segments this gives 6 + 2 * 4 = 14.
uint16_t test_first_data_block(const TestVolume& volume)
{
    return volume.first_data_block.value_or(static_cast<uint16_t>(6 + 2 * volume.total));
}

namespace {

// A raw name bypasses packing. Otherwise the text before the dot fills the first two words, and
// the text from the dot on is packed into the third, which stays zero when the name has no dot.
std::array<uint16_t, 3> name_words(const TestEntry& entry)
{
    if (entry.raw_name)
        return *entry.raw_name;
    std::array<uint16_t, 3> words{0, 0, 0};
    const std::size_t dot = entry.name.find('.');
    const std::string base = entry.name.substr(0, dot);
    rad50_pack(base, std::span<uint16_t>(words.data(), 2));
    if (dot != std::string::npos)
        rad50_pack(entry.name.substr(dot), std::span<uint16_t>(words.data() + 2, 1));
    return words;
}

// Grows the image when the bytes reach past its end, so segments and data runs may land beyond the
// blocks allocated so far.
void put_bytes(std::vector<uint8_t>& image, std::size_t offset, const std::vector<uint8_t>& bytes)
{
    if (image.size() < offset + bytes.size())
        image.resize(offset + bytes.size());
    std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace

std::vector<uint8_t> build_volume_image(const TestVolume& volume)
{
    const uint16_t first_data = test_first_data_block(volume);
    const std::size_t entry_bytes = rt_entry_words(volume.extra_bytes) * 2;
    std::vector<uint8_t> image(static_cast<std::size_t>(first_data) * 512, 0);

    std::array<uint8_t, 512> home{};
    rt_home_block_encode(RtHomeBlock{}, home);
    std::copy(home.begin(), home.end(), image.begin() + 512);

    // block is the start block of the next entry, and end is the highest block any entry reaches.
    uint32_t block = first_data;
    uint32_t end = first_data;
    std::vector<std::pair<uint32_t, const TestEntry*>> data_runs;
    for (std::size_t s = 0; s < volume.segments.size(); ++s) {
        const TestSegment& segment = volume.segments[s];
        // An unnumbered segment takes its place in the list plus one. The next link follows the
        // same rule for the following segment, so the last segment links to 0.
        const uint16_t number = segment.number != 0 ? segment.number : static_cast<uint16_t>(s + 1);
        uint16_t next = 0;
        if (s + 1 < volume.segments.size()) {
            const uint16_t following = volume.segments[s + 1].number;
            next = following != 0 ? following : static_cast<uint16_t>(s + 2);
        }
        if (segment.first_block)
            block = *segment.first_block;

        // Two 512-byte blocks hold one segment. An entry that would not fit throws length_error
        // rather than spill past the buffer.
        std::vector<uint8_t> buffer(1024, 0);
        rt_put_segment_header(buffer, RtSegmentHeader{
            segment.total.value_or(volume.total),
            segment.next.value_or(next),
            segment.highest.value_or(volume.highest.value_or(static_cast<uint16_t>(volume.segments.size()))),
            volume.extra_bytes,
            static_cast<uint16_t>(block),
        });
        std::size_t offset = kSegHeaderWords * 2;
        for (const TestEntry& entry : segment.entries) {
            if (offset + entry_bytes > buffer.size())
                throw std::length_error("test segment overflows its 512 words");
            rt_put_entry(buffer, offset, RtDirEntry{entry.status, name_words(entry), entry.length, 0, entry.date});
            // Extra words are written only while they fit in the entry's size; surplus words are
            // dropped.
            for (std::size_t w = 0; w < entry.extra.size() && (kEntFixedWords + w) * 2 < entry_bytes; ++w)
                le_put16(buffer, offset + (kEntFixedWords + w) * 2, entry.extra[w]);
            if (!entry.data.empty())
                data_runs.emplace_back(block, &entry);
            // Free areas advance the start block too, so each entry begins where the previous one
            // ended.
            block += entry.length;
            end = std::max(end, block);
            offset += entry_bytes;
        }
        if (segment.end_mark)
            le_put16(buffer, offset, kStatusEndOfSegment);
        put_bytes(image, static_cast<std::size_t>(rt_segment_block(number)) * 512, buffer);
    }
    for (const auto& [start, entry] : data_runs)
        put_bytes(image, static_cast<std::size_t>(start) * 512, entry->data);

    // image_blocks can cut the image short or pad it. The default covers at least the first data
    // block, and the footer is appended after this size.
    image.resize(static_cast<std::size_t>(volume.image_blocks.value_or(std::max<uint32_t>(end, first_data))) * 512,
                 0);
    if (volume.footer) {
        const auto footer = footer_block();
        image.insert(image.end(), footer.begin(), footer.end());
    }
    return image;
}

void write_volume_file(const TestVolume& volume, const std::filesystem::path& path)
{
    const std::vector<uint8_t> image = build_volume_image(volume);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

// The CRC is stored high byte first: i = 0 shifts by 24, so bytes 508 to 511 hold it from its top
// byte down.
std::array<uint8_t, 512> footer_block()
{
    std::array<uint8_t, 512> footer{};
    footer[0] = 's';
    footer[1] = 'i';
    footer[2] = 'm';
    footer[3] = 'h';
    footer[4] = 0x11;  // some content, so the sum is not that of zeros
    const uint32_t crc = crc32_of(std::span<const uint8_t>(footer.data(), 508));
    for (int i = 0; i < 4; ++i)
        footer[508 + static_cast<std::size_t>(i)] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    return footer;
}

// Sets the global work disk to an image with base block 0 before opening, and returns what
// disk_open_image returns.
int use_image_file(const std::filesystem::path& path)
{
    work_disk.kind = kDiskImage;
    work_disk.base_block = 0;
    return disk_open_image(path.string());
}

TestSegment segment(std::vector<TestEntry> entries)
{
    TestSegment result;
    result.entries = std::move(entries);
    return result;
}

TestSegment segment_at(uint16_t number, std::vector<TestEntry> entries)
{
    TestSegment result = segment(std::move(entries));
    result.number = number;
    return result;
}

TestSegment without_end_mark(TestSegment segment)
{
    segment.end_mark = false;
    return segment;
}

TestVolume largest_directory()
{
    TestVolume volume;
    volume.total = kRtMaxSegments;
    for (int s = 0; s < kRtMaxSegments; ++s) {
        TestSegment segment;
        // Segment 0 is stored in physical segment 1 and segment s after it in kRtMaxSegments + 1 -
        // s, so with 31 segments the chain runs 1, 31, 30, down to 2.
        segment.number = static_cast<uint16_t>(s == 0 ? 1 : kRtMaxSegments + 1 - s);
        for (int i = 0; i < kRtSegmentEntries; ++i)
            segment.entries.push_back(i % 4 == 3 ? free_area(2) : file("F" + std::to_string(s * 100 + i) + ".X", 1));
        volume.segments.push_back(segment);
    }
    return volume;
}
