/*
 * Builds and checks the byte images the device tests use: whole files, blocks numbered by index, a
 * footer with a CRC-32 over its first 508 bytes, and floppy images whose sectors record their own
 * cylinder, head and sector. marked_floppy writes that pattern and holds_mark checks a read block
 * against it. insert_marked_floppy writes such an image, sets QUILLON_FDA to map it, then closes
 * every open diskette. floppy_places lists where given blocks must land.
 */
#include "rt11/tests/image_files.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include "platform/diskette.h"
#include "rt11/crc32.h"
#include "rt11/floppy_map.h"

void write_whole_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> read_whole_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> numbered_blocks(uint32_t count)
{
    std::vector<uint8_t> bytes(static_cast<std::size_t>(count) * 512);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i / 512 + 1);
    return bytes;
}

std::array<uint8_t, 512> simulator_footer(bool big_endian_sum)
{
    std::array<uint8_t, 512> block{};
    block[0] = 's';
    block[1] = 'i';
    block[2] = 'm';
    block[3] = 'h';
    for (std::size_t i = 4; i < 508; ++i)
        block[i] = static_cast<uint8_t>(i * 7);
    const uint32_t crc = crc32_of(std::span<const uint8_t>(block.data(), 508));
    for (int i = 0; i < 4; ++i)
        block[508 + static_cast<std::size_t>(i)] = static_cast<uint8_t>(crc >> (big_endian_sum ? 24 - 8 * i : 8 * i));
    return block;
}

std::vector<uint8_t> marked_floppy(int tracks, int heads, int sectors)
{
    std::vector<uint8_t> image(static_cast<std::size_t>(tracks * heads * sectors) * 512);
    std::size_t at = 0;
    for (int c = 0; c < tracks; ++c)
        for (int h = 0; h < heads; ++h)
            for (int s = 1; s <= sectors; ++s)
                for (int i = 0; i < 512; ++i)
                    image[at++] = static_cast<uint8_t>(i % 3 == 0 ? c : i % 3 == 1 ? h : s);
    return image;
}

bool holds_mark(const uint8_t* block, int cylinder, int head, int sector)
{
    // `block` must point to at least 512 readable bytes.
    for (int i = 0; i < 512; ++i) {
        const int expected = i % 3 == 0 ? cylinder : i % 3 == 1 ? head : sector;
        if (block[i] != expected)
            return false;
    }
    return true;
}

void insert_marked_floppy(const std::filesystem::path& image, int tracks, int heads, int sectors)
{
    write_whole_file(image, marked_floppy(tracks, heads, sectors));
    const std::string mapping =
        image.string() + ":" + std::to_string(tracks) + "," + std::to_string(heads) + "," + std::to_string(sectors);
    // The value takes the form path:tracks,heads,sectors and replaces any earlier mapping.
    setenv("QUILLON_FDA", mapping.c_str(), 1);
    platform::diskette_close_all();
}

const std::vector<FloppyPlace>& floppy_places()
{
    // Each entry is layout, block, cylinder, head, sector; sequentially, block 1599 is track 159
    // of 160, so cylinder 79, head 1, sector 10.
    static const std::vector<FloppyPlace> places = {
        {kFloppySequential, 0, 0, 0, 1},
        {kFloppySequential, 10, 0, 1, 1},
        {kFloppySequential, 20, 1, 0, 1},
        {kFloppySequential, 1599, 79, 1, 10},
        {kFloppyInterleaved, 0, 1, 0, 1},
        {kFloppyInterleaved, 1, 1, 0, 3},
        {kFloppyInterleaved, 5, 1, 0, 2},
        {kFloppyInterleaved, 20, 2, 0, 3},
        {kFloppyInterleaved, 79 * 20, 0, 0, 9},
        {kFloppyInterleaved, 79 * 20 + 19, 0, 1, 8},
    };
    return places;
}
