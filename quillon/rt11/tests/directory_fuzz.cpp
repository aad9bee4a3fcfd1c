// Fuzz target for the directory loader (libFuzzer).
//
// The input is laid over the directory area (blocks 6 onward) of a sound
// volume whose chain runs 1 -> 3 -> 2, byte by byte with exclusive or: an
// empty input is that volume, small inputs are near misses of it, and any
// directory content at all is some input.  The first byte picks the panel
// mask.  Whatever the bytes, a load must end, stay inside its buffers and
// either fail with a directory error or give well-formed lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "quillon/disk/error_code.h"
#include "quillon/disk/work_disk.h"
#include "rt11/rt_date.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_lines.h"
#include "quillon/rt11/tests/volume_builder.h"

namespace {

std::vector<uint8_t> base_volume()
{
    TestVolume volume;
    volume.total = 3;
    volume.extra_bytes = 2;
    volume.segments = {
        segment_at(1, {file("SWAP.SYS", 25, rt_date_pack(1990, 3, 3)), free_area(10), tentative("TMP.TMP", 3)}),
        segment_at(3, {protected_file("PIP.SAV", 30, rt_date_pack(2026, 6, 15)), free_area(4)}),
        segment_at(2, {file("A.MAC", 5), with_status(0, 2), free_area(100)}),
    };
    volume.image_blocks = 40;  // shorter than the volume it describes
    return build_volume_image(volume);
}

// One image file in the working folder, rewritten for every input.
const std::string kImageName = "rt11_directory_fuzz.dsk";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const std::vector<uint8_t> base = base_volume();
    static const char* const masks[] = {"*.*", "*.MAC", "A?", "*", "P*.S?V"};
    std::vector<uint8_t> image = base;
    const char* mask = masks[0];
    if (size > 0) {
        mask = masks[data[0] % (sizeof masks / sizeof masks[0])];
        ++data;
        --size;
    }
    const std::size_t directory = 6 * 512;
    const std::size_t limit = directory + 31 * 1024 + 8 * 512;
    if (directory + size > limit)
        size = limit - directory;
    if (image.size() < directory + size)
        image.resize(directory + size, 0);
    for (std::size_t i = 0; i < size; ++i)
        image[directory + i] ^= data[i];

    {
        // Rewritten in place and cut to size: truncating to zero first would
        // make the file system flush the file at every close.
        std::fstream out(kImageName, std::ios::binary | std::ios::in | std::ios::out);
        if (!out.is_open())
            out.open(kImageName, std::ios::binary | std::ios::out);
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    }
    std::filesystem::resize_file(kImageName, image.size());
    work_disk = WorkDisk{};
    work_disk.kind = kDiskImage;
    if (disk_open_image(kImageName) != 0)
        std::abort();
    rt_panel.mask = mask;

    const int count = rt_build_lines();
    if (count < 0) {
        if (error_code != kErrRtDirectory && error_code != kErrRtTooManyEntries && error_code != kErrRtRead)
            std::abort();
    } else {
        if (count > kRtMaxLines || static_cast<std::size_t>(count) != rt_panel.lines.size())
            std::abort();
        for (int i = 0; i < count; ++i) {
            const RtLine& line = rt_panel.lines[static_cast<std::size_t>(i)];
            if (rt_panel.line_text[static_cast<std::size_t>(i)].size() != kRtLineWidth || line.end < line.start)
                std::abort();
        }
        if (rt_panel.free_blocks < 0 || rt_panel.free_blocks > 65535)
            std::abort();
    }
    disk_close_image();
    return 0;
}
