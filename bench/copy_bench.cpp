// Copy benchmark: a 10 MB file copied into an RT-11 image and back out,
// each direction timed beside `cp` of the same bytes in the same run.
//
//   copy_bench [megabytes]
//
// Runs in a scratch folder under the system's temporary folder, on the
// headless screen, and checks that the file came back byte for byte.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/headless.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/rt_copy_in.h"
#include "quillon/rt11/rt_copy_out.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_initialize.h"
#include "quillon/rt11/rt_lines.h"
#include "uikit/dialogs.h"
#include "uikit/screen.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::vector<char> read_all(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Seconds `cp` takes for the file.
double time_cp(const fs::path& from, const fs::path& to)
{
    const std::string command = "cp '" + from.string() + "' '" + to.string() + "'";
    const Clock::time_point start = Clock::now();
    if (std::system(command.c_str()) != 0)
        return -1;
    return seconds_since(start);
}

int fail(const char* what)
{
    std::fprintf(stderr, "copy_bench: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const long megabytes = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10;
    if (megabytes < 1 || megabytes > 30)
        return fail("the size must be 1 to 30 MB (an RT-11 volume holds at most 32 MB)");
    const std::size_t bytes = static_cast<std::size_t>(megabytes) * 1024 * 1024;

    std::random_device random;
    const fs::path root = fs::temp_directory_path() / ("qlbench." + std::to_string(random()));
    fs::create_directories(root / "in");
    fs::create_directories(root / "out");
    fs::current_path(root / "in");
    platform::drives_reset();
    platform::headless_open(3);
    video_init();

    std::vector<char> data(bytes);
    std::mt19937 generator(1);
    std::generate(data.begin(), data.end(), [&] { return static_cast<char>(generator()); });
    std::ofstream(root / "in" / "data.bin", std::ios::binary).write(data.data(), static_cast<std::streamsize>(bytes));

    const uint32_t volume_blocks = static_cast<uint32_t>(bytes / 512 + 200);
    {
        std::ofstream image(root / "volume.dsk", std::ios::binary);
        image.seekp(static_cast<std::streamoff>(volume_blocks) * 512 - 1);
        image.put(0);
    }
    work_disk.kind = kDiskImage;
    if (disk_open_image((root / "volume.dsk").string()) != 0 || rt_initialize() != 0 || rt_build_lines() < 0)
        return fail("cannot make the volume");

    Window status;
    ui_status(-1, 8, " Copy/Move ", "              Copying file 'data.bin'              ", status);
    Clock::time_point start = Clock::now();
    const int copied_in = rt_copy_from_dos("data.bin");
    const double in_seconds = seconds_since(start);
    if (copied_in != 1 || rt_panel.line_count < 1 || rt_panel.lines[0].free_area)
        return fail("the copy in failed");

    platform::change_directory((root / "out").string());
    start = Clock::now();
    const int copied_out = rt_copy_file_to_dos(rt_panel.lines[0]);
    const double out_seconds = seconds_since(start);
    window_close(status);
    if (copied_out != 1 || read_all(root / "out" / "DATA.BIN") != data)
        return fail("the copy out failed or differs");

    // cp of the same bytes: the file, and the volume's blocks that hold it.
    const double cp_in = time_cp(root / "in" / "data.bin", root / "cp_in.bin");
    const double cp_out = time_cp(root / "out" / "DATA.BIN", root / "cp_out.bin");
    disk_close_image();
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(root);

    std::printf("%ld MB  into the RT-11 image: %.3f s   cp: %.3f s   ratio %.2f\n", megabytes, in_seconds, cp_in,
                in_seconds / cp_in);
    std::printf("%ld MB  out to a DOS file:    %.3f s   cp: %.3f s   ratio %.2f\n", megabytes, out_seconds, cp_out,
                out_seconds / cp_out);
    return 0;
}
