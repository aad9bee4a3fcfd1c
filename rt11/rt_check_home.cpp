// The home block's part of a check.  The system's initializer writes the
// block (rt11_format.h); nothing here reads the directory from it, so
// what is odd in it is never an error: a wrong checksum, texts that are
// no text, a directory named elsewhere than block 6.
#include <algorithm>
#include <array>

#include "rt11/le_words.h"
#include "rt11/rt11_format.h"
#include "rt11/rt_check_steps.h"

namespace {

struct IdField {
    std::size_t offset;
    const char* what;
};

constexpr std::array<IdField, 3> kIdFields = {{
    {kHomeVolumeId, "volume identification"},
    {kHomeOwnerName, "owner name"},
    {kHomeSystemId, "system identification"},
}};

void warn(std::vector<RtFinding>& findings, std::string text)
{
    rt_add_finding(findings, RtCheckLevel::warning, 0, 0, std::move(text));
}

bool printable(std::span<const uint8_t> bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b >= 0x20 && b < 0x7F; });
}

}  // namespace

void rt_check_home_block(const RtVolume& volume, std::vector<RtFinding>& findings)
{
    std::array<uint8_t, kRtBlockBytes> block{};
    RtError error;
    if (rt_device_read(volume.device, kRtHomeBlock, 1, block, error) != 0) {
        warn(findings, "the home block cannot be read: " + rt_error_text(error));
        return;
    }
    if (std::all_of(block.begin(), block.end(), [](uint8_t b) { return b == 0; })) {
        warn(findings, "the home block is empty (all zeros)");
        return;
    }
    const uint16_t stored = le_get16(block, kHomeChecksum);
    const uint16_t sum = rt_home_block_checksum(block);
    if (stored != sum)
        warn(findings, "the home block's checksum is " + rt_octal(stored) + ", its words sum to " + rt_octal(sum));
    const uint16_t directory = le_get16(block, kHomeDirectoryStart);
    if (directory != kRtDirectoryBlock)
        warn(findings, "the home block names block " + std::to_string(directory) +
                           " as the directory's first; the directory is at block 6");
    const uint16_t cluster = le_get16(block, kHomeClusterSize);
    if (cluster != 1)
        warn(findings, "the home block's pack cluster size is " + std::to_string(cluster) + ", not 1");
    for (const IdField& field : kIdFields)
        if (!printable(std::span<const uint8_t>(block).subspan(field.offset, 12)))
            warn(findings, std::string("the home block's ") + field.what + " holds bytes that are no text");
}
