// Fuzz target for the writers (libFuzzer): copying in, deleting and
// copying out on a volume whose directory the input has spoiled.
//
// The input is laid over the directory area of a sound two-segment volume
// with exclusive or, as in the loader's own fuzz target; its first bytes
// choose the size of the DOS file copied in and which lines are deleted
// and copied out.  Dialogs are answered Yes / OK, except Retry/Abort boxes,
// which are answered Abort.  Whatever the bytes:
//   - nothing is written outside the volume the first load saw;
//   - the volume then loads, or fails with a directory error;
//   - a volume the independent checker found sound stays sound and still
//     loads (unless it has just reached the panel's line limit).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "platform/headless.h"
#include "quillon/disk/error_code.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/rt_copy_in.h"
#include "quillon/rt11/rt_copy_out.h"
#include "rt11/rt_date.h"
#include "quillon/rt11/rt_delete.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_lines.h"
#include "rt11/rt_names.h"
#include "quillon/rt11/tests/volume_builder.h"
#include "quillon/rt11/tests/volume_check.h"
#include "uikit/dialogs.h"
#include "uikit/screen.h"

namespace {

// Names no RT-11 file can be copied out under (Radix-50 has no "_").
const std::string kImageName = "rt11_writers_fuzz.dsk";
const std::string kDosName = "fuzz_in.dat";

std::vector<uint8_t> base_volume()
{
    TestVolume volume;
    volume.total = 2;
    volume.segments = {
        segment({file("SWAP.SYS", 5, rt_date_pack(1990, 3, 3)), free_area(10), protected_file("PIP.SAV", 3),
                 free_area(2)}),
        segment({file("FUZZ.DAT", 2), free_area(30), file("A.MAC", 1)}),
    };
    return build_volume_image(volume);
}

void answer_dialogs()
{
    const std::string screen = platform::headless_screen_text();
    if (screen.find("[ Retry ]") != std::string::npos)
        platform::headless_push_keys("\x1b");
    else if (screen.find("[") != std::string::npos)
        platform::headless_push_keys("\r");
}

void start_once()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    platform::headless_open(3);
    video_init();
    platform::headless_set_idle_hook(answer_dialogs);
}

void write_file(const std::string& name, const std::vector<uint8_t>& bytes)
{
    {
        std::fstream out(name, std::ios::binary | std::ios::in | std::ios::out);
        if (!out.is_open())
            out.open(name, std::ios::binary | std::ios::out);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::resize_file(name, bytes.size());
}

// The line'th file line, or nullptr.
const RtLine* file_line(unsigned pick)
{
    int files = 0;
    for (int i = 0; i < rt_panel.line_count; ++i)
        if (!rt_panel.lines[static_cast<std::size_t>(i)].free_area)
            ++files;
    if (files == 0)
        return nullptr;
    int wanted = static_cast<int>(pick % static_cast<unsigned>(files));
    for (int i = 0; i < rt_panel.line_count; ++i) {
        const RtLine& line = rt_panel.lines[static_cast<std::size_t>(i)];
        if (!line.free_area && wanted-- == 0)
            return &line;
    }
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    start_once();
    static const std::vector<uint8_t> base = base_volume();
    uint8_t choice[3] = {0, 0, 0};
    for (std::size_t i = 0; i < 3 && size > 0; ++i, ++data, --size)
        choice[i] = *data;

    std::vector<uint8_t> image = base;
    const std::size_t directory = 6 * 512;
    const std::size_t limit = directory + 2 * 1024;
    if (directory + size > limit)
        size = limit - directory;
    for (std::size_t i = 0; i < size; ++i)
        image[directory + i] ^= data[i];
    write_file(kImageName, image);
    write_file(kDosName, std::vector<uint8_t>(static_cast<std::size_t>(choice[0]) * 97, 0x5A));

    work_disk = WorkDisk{};
    work_disk.kind = kDiskImage;
    if (disk_open_image(kImageName) != 0)
        std::abort();
    rt_panel = RtPanel{};
    if (rt_build_lines() < 0) {
        disk_close_image();
        return 0;
    }
    const uint32_t volume_blocks = work_disk.volume_blocks;
    const bool sound = check_volume(image, volume_blocks).problem.empty();

    rt_copy_from_dos(kDosName);
    if (rt_panel.line_count >= 0) {
        if (const RtLine* line = file_line(choice[1]))
            rt_delete_entry(*line);
        rt_build_lines();
    }
    if (rt_panel.line_count >= 0) {
        const RtLine* line = file_line(choice[2]);
        if (line != nullptr && line->end - line->start <= 64 && rt_copy_file_to_dos(*line) == 1)
            platform::file_delete(rt_dos_name_for(line->display_name));
    }
    disk_close_image();

    const std::vector<uint8_t> after = read_image(kImageName);
    if (after.size() > std::max<std::size_t>(image.size(), static_cast<std::size_t>(volume_blocks) * 512))
        std::abort();
    work_disk = WorkDisk{};
    work_disk.kind = kDiskImage;
    if (disk_open_image(kImageName) != 0)
        std::abort();
    const int count = rt_build_lines();
    if (count < 0 && error_code != kErrRtDirectory && error_code != kErrRtTooManyEntries && error_code != kErrRtRead)
        std::abort();
    if (sound && ((count < 0 && error_code != kErrRtTooManyEntries) || !check_volume(after, volume_blocks).problem.empty()))
        std::abort();
    disk_close_image();
    return 0;
}
