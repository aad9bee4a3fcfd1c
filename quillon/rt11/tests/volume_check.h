// An independent reader of RT-11 volumes for tests: it takes the raw bytes
// of an image and reads the directory with its own little code, sharing no
// state or function with the program's loader, so a test can tell whether
// what the program wrote is a sound volume and what it holds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct CheckedEntry {
    bool file = false;          // a permanent entry with a name; else a free area
    bool is_protected = false;
    std::string name;           // "NAME.EXT" ("NAME" alone without extension); files only
    uint16_t status = 0;
    uint32_t start = 0;         // first block
    uint16_t length = 0;        // blocks
    uint16_t date = 0;
    int segment = 0;            // 1-based segment number
};

struct VolumeCheck {
    // Empty for a sound volume, else what is wrong with it.
    std::string problem;
    uint16_t segments_allotted = 0;
    uint16_t first_data_block = 0;
    std::vector<CheckedEntry> entries;  // in directory order
};

// Reads the directory of a volume of `volume_blocks` blocks.  A sound
// volume has a chain of segments within its allotment, each ending in an
// end mark inside its 512 words, entries that describe consecutive blocks
// from the first data block on without passing the volume's end, and no
// two files of one name.
VolumeCheck check_volume(const std::vector<uint8_t>& image, uint32_t volume_blocks);
VolumeCheck check_volume_file(const std::filesystem::path& path, uint32_t volume_blocks);

// The entries as one line each: "NAME.EXT 5@20" for a file (with " P" for
// a protected one), "- 10@25" for a free area.
std::string volume_listing(const VolumeCheck& check);

// `blocks` blocks of the image from `first` on.
std::vector<uint8_t> image_blocks(const std::vector<uint8_t>& image, uint32_t first, uint32_t blocks);
// The image file, or its first `max_blocks` blocks.
std::vector<uint8_t> read_image(const std::filesystem::path& path, uint32_t max_blocks = 0xFFFFFFFFu / 512);
