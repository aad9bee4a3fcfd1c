/*
 * Checks an RT-11 directory straight from the raw bytes of an image and lists its entries.
 * check_volume walks the chain of two-block segments from the one after the home block, building
 * one CheckedEntry per directory entry and a running block number from the first data block on. It
 * stops at the first fault found, leaving a message in problem and keeping the entries read before
 * it. check_volume_file reads only the directory's blocks from a file, and volume_listing turns
 * the entries into text.
 */
#include "quillon/rt11/tests/volume_check.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>

namespace {

// One directory segment is two 512-byte blocks.
constexpr std::size_t kSegmentBytes = 1024;
// The directory of 31 segments, the most there can be, ends here.
constexpr uint32_t kDirectoryEnd = 6 + 2 * 31;

// Little-endian word; a word past the image's end reads as 0, so a short image gives zeros rather
// than a fault.
uint16_t word_at(const std::vector<uint8_t>& image, std::size_t offset)
{
    if (offset + 2 > image.size())
        return 0;
    return static_cast<uint16_t>(image[offset] | image[offset + 1] << 8);
}

// Radix-50 words as text, the padding blanks at the end dropped.
std::string decode(std::initializer_list<uint16_t> words)
{
    static const char kCodes[] = " ABCDEFGHIJKLMNOPQRSTUVWXYZ$.%0123456789";
    std::string text;
    for (const uint16_t word : words) {
        // Each word holds three base-40 codes: 1601 gives codes 1, 0, 1, which is "A A". A code of
        // 40 or more, possible only for words from 64000 on, becomes '?'.
        const unsigned codes[3] = {word / 1600u, (word / 40u) % 40u, word % 40u};
        for (const unsigned code : codes)
            text.push_back(code < 40 ? kCodes[code] : '?');
    }
    // Only trailing blanks go, so "A  " becomes "A" but leading blanks stay.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

}  // namespace

VolumeCheck check_volume(const std::vector<uint8_t>& image, uint32_t volume_blocks)
{
    VolumeCheck check;
    // Segment 1 starts at block 6, right after the home block.
    const std::size_t first_segment = 6 * 512;
    if (image.size() < first_segment + kSegmentBytes) {
        check.problem = "image too short for a directory";
        return check;
    }
    // The header words are segments allotted at byte 0, the next segment at 2, the highest in use
    // at 4, the extra bytes per entry at 6 and the segment's first block at 8.
    check.segments_allotted = word_at(image, first_segment);
    check.first_data_block = word_at(image, first_segment + 8);
    const uint16_t highest = word_at(image, first_segment + 4);
    if (check.segments_allotted < 1 || check.segments_allotted > 31) {
        check.problem = "segments allotted out of range";
        return check;
    }
    // Each segment takes two blocks after block 6: with 4 segments, data may start no lower than
    // block 14.
    if (check.first_data_block < 6 + 2 * check.segments_allotted) {
        check.problem = "data starts inside the directory";
        return check;
    }

    std::set<int> visited;
    std::set<std::string> names;
    int number = 1;
    uint32_t block = check.first_data_block;
    while (number != 0) {
        // The visited set stops a chain that loops back on itself.
        if (number > check.segments_allotted || !visited.insert(number).second) {
            check.problem = "bad chain link to segment " + std::to_string(number);
            return check;
        }
        const std::size_t base = first_segment + static_cast<std::size_t>(number - 1) * kSegmentBytes;
        if (base + kSegmentBytes > image.size()) {
            check.problem = "segment beyond the image";
            return check;
        }
        // Each segment must start at the block where the entries before it ended.
        if (word_at(image, base + 8) != block) {
            check.problem = "segment " + std::to_string(number) + " does not start where the last ended";
            return check;
        }
        // Seven words per entry plus the extra bytes as words: 2 extra bytes give 8 words.
        const uint32_t entry_words = (word_at(image, base + 6) + 14u) / 2u;
        // Entries begin after the five header words.
        uint32_t word = 5;
        for (;;) {
            if (word >= 512) {
                check.problem = "segment " + std::to_string(number) + " has no end mark";
                return check;
            }
            const std::size_t at = base + word * 2;
            const uint16_t status = word_at(image, at);
            if (status & 0x0800)
                break;
            // An entry must end before the segment's 512th word.
            if (word + entry_words >= 512) {
                check.problem = "entry runs past its segment";
                return check;
            }
            CheckedEntry entry;
            entry.status = status;
            // A permanent status with a zero first name word counts as a free area.
            entry.file = (status & 0x0400) != 0 && word_at(image, at + 2) != 0;
            entry.is_protected = entry.file && (status & 0x8000) != 0;
            entry.length = word_at(image, at + 8);
            entry.date = entry.file ? word_at(image, at + 12) : 0;
            entry.start = block;
            entry.segment = number;
            if (entry.file) {
                entry.name = decode({word_at(image, at + 2), word_at(image, at + 4)});
                const std::string extension = decode({word_at(image, at + 6)});
                if (!extension.empty())
                    entry.name += "." + extension;
                if (!names.insert(entry.name).second) {
                    check.problem = "two files named " + entry.name;
                    return check;
                }
            }
            // Every entry, file or free area, advances the running block by its length.
            block += entry.length;
            if (block > volume_blocks) {
                check.problem = "entries pass the volume's end";
                return check;
            }
            check.entries.push_back(entry);
            word += entry_words;
        }
        number = word_at(image, base + 2);
    }
    // The entries stay filled even when this last test fails.
    if (visited.size() != highest)
        check.problem = "highest segment word does not match the chain";
    return check;
}

VolumeCheck check_volume_file(const std::filesystem::path& path, uint32_t volume_blocks)
{
    return check_volume(read_image(path, kDirectoryEnd), volume_blocks);
}

std::string volume_listing(const VolumeCheck& check)
{
    std::string text;
    for (const CheckedEntry& entry : check.entries) {
        text += entry.file ? entry.name : std::string("-");
        text += " " + std::to_string(entry.length) + "@" + std::to_string(entry.start);
        if (entry.is_protected)
            text += " P";
        text += "\n";
    }
    return text;
}

std::vector<uint8_t> image_blocks(const std::vector<uint8_t>& image, uint32_t first, uint32_t blocks)
{
    // Both ends are clamped to the image, so a range past its end gives a short or empty vector.
    const std::size_t from = std::min<std::size_t>(image.size(), static_cast<std::size_t>(first) * 512);
    const std::size_t to = std::min<std::size_t>(image.size(), from + static_cast<std::size_t>(blocks) * 512);
    return std::vector<uint8_t>(image.begin() + static_cast<std::ptrdiff_t>(from),
                                image.begin() + static_cast<std::ptrdiff_t>(to));
}

std::vector<uint8_t> read_image(const std::filesystem::path& path, uint32_t max_blocks)
{
    // Opened at the end so tellg gives the size; a file that cannot be opened yields an empty
    // image.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return {};
    const std::streamoff size = in.tellg();
    const std::size_t bytes = std::min<std::size_t>(static_cast<std::size_t>(size), static_cast<std::size_t>(max_blocks) * 512);
    std::vector<uint8_t> image(bytes);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(image.data()), static_cast<std::streamsize>(bytes));
    return image;
}
