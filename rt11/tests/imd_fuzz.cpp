// Fuzz target for the ImageDisk reader and device (libFuzzer).
//
// The input is taken as a whole file, and once more behind a short header
// so that the track records are reached from the first byte.  Whatever the
// bytes, the reader must end inside them and either refuse them with an
// offset inside the file and a reason, or give an image that writes back
// to a file that reads as the same image.  The image's device must then
// read every block or fail as a floppy does (no data, data error), and a
// write must be refused exactly where a read is, leave nothing changed
// when refused, and otherwise read back, also after the image went through
// its file form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <span>
#include <vector>

#include "rt11/imd_device.h"

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool floppy_status(uint16_t status) { return status == kRtStatusSectorNotFound || status == kRtStatusBadCrc; }

void read_blocks(const RtBlockDevice& device)
{
    std::vector<uint8_t> block(kRtBlockBytes);
    for (uint32_t b = 0; b < device.blocks && b < 64; ++b) {
        RtError error;
        if (rt_device_read(device, b, 1, block, error) != 0)
            require(error.code == kRtErrRead && floppy_status(error.status));
    }
}

void write_one_block(const std::shared_ptr<RtImdMedium>& medium, const RtBlockDevice& device)
{
    const uint32_t target = device.blocks / 2;
    std::vector<uint8_t> pattern(kRtBlockBytes);
    for (std::size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<uint8_t>(i * 7 + target);
    std::vector<uint8_t> block(kRtBlockBytes);
    RtError read_error;
    const int readable = rt_device_read(device, target, 1, block, read_error);
    RtError error;
    const int written = rt_device_write(device, target, 1, pattern, error);
    require((written == 0) == (readable == 0));
    if (written != 0) {
        require(error.code == kRtErrWrite && error.status == read_error.status && !medium->changed);
        return;
    }
    require(medium->changed);
    require(rt_device_read(device, target, 1, block, error) == 0 && block == pattern);

    ImdImage reread;
    ImdProblem problem;
    require(imd_parse(imd_serialize(medium->image), reread, problem) == 0);
    const std::shared_ptr<RtImdMedium> again = rt_imd_medium(std::move(reread));
    require(again->map.layout == medium->map.layout && again->map.blocks == medium->map.blocks);
    require(rt_device_read(rt_imd_device(again, "again"), target, 1, block, error) == 0 && block == pattern);
}

void check(std::span<const uint8_t> bytes)
{
    ImdImage image;
    ImdProblem problem;
    if (imd_parse(bytes, image, problem) != 0) {
        require(problem.offset <= bytes.size() && !problem.what.empty() && image.tracks.empty());
        return;
    }
    const std::vector<uint8_t> written = imd_serialize(image);
    ImdImage again;
    require(imd_parse(written, again, problem) == 0);
    require(imd_serialize(again) == written);

    const std::shared_ptr<RtImdMedium> medium = rt_imd_medium(std::move(image));
    const RtBlockDevice device = rt_imd_device(medium, "fuzz");
    require(device.blocks <= kRtMaxVolumeBlocks && device.limit == device.blocks);
    read_blocks(device);
    if (device.blocks > 0)
        write_one_block(medium, device);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::span<const uint8_t> input(data, size);
    check(input);
    std::vector<uint8_t> framed = {'I', 'M', 'D', ' ', '\r', '\n', 0x1A};
    framed.insert(framed.end(), input.begin(), input.end());
    check(framed);
    return 0;
}
