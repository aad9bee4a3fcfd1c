// Copy benchmark: a 10 MB file copied into an RT-11 image and back out,
// each direction timed beside `cp` of the same bytes in the same run.
//
//   copy_bench [megabytes]
//
// Runs in a scratch folder under the system's temporary folder, on the
// headless screen, and checks that the file came back byte for byte.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "platform/drives.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/rt_copy_in.h"
#include "quillon/rt11/rt_copy_out.h"
#include "quillon/rt11/rt_directory.h"
#include "uikit/dialogs.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram = "copy_bench";

std::vector<char> read_all(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Seconds `cp` takes for the file.
double time_cp(const fs::path& from, const fs::path& to)
{
    return bench::time_command("cp '" + from.string() + "' '" + to.string() + "'");
}

}  // namespace

int main(int argc, char** argv)
{
    const long megabytes = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10;
    if (megabytes < 1 || megabytes > 30)
        return bench::fail(kProgram, "the size must be 1 to 30 MB (an RT-11 volume holds at most 32 MB)");
    const std::size_t bytes = static_cast<std::size_t>(megabytes) * 1024 * 1024;

    const fs::path root = bench::make_scratch("qlbench");
    fs::create_directories(root / "in");
    fs::create_directories(root / "out");
    fs::current_path(root / "in");
    bench::open_headless_screen();

    std::vector<char> data(bytes);
    std::mt19937 generator(1);
    std::generate(data.begin(), data.end(), [&] { return static_cast<char>(generator()); });
    std::ofstream(root / "in" / "data.bin", std::ios::binary).write(data.data(), static_cast<std::streamsize>(bytes));

    if (bench::make_work_volume(root / "volume.dsk", static_cast<uint32_t>(bytes / 512 + 200)) != 0)
        return bench::fail(kProgram, "cannot make the volume");

    Window status;
    ui_status(-1, 8, " Copy/Move ", "              Copying file 'data.bin'              ", status);
    bench::Clock::time_point start = bench::Clock::now();
    const int copied_in = rt_copy_from_dos("data.bin");
    const double in_seconds = bench::seconds_since(start);
    if (copied_in != 1 || rt_panel.line_count < 1 || rt_panel.lines[0].free_area)
        return bench::fail(kProgram, "the copy in failed");

    platform::change_directory((root / "out").string());
    start = bench::Clock::now();
    const int copied_out = rt_copy_file_to_dos(rt_panel.lines[0]);
    const double out_seconds = bench::seconds_since(start);
    window_close(status);
    if (copied_out != 1 || read_all(root / "out" / "DATA.BIN") != data)
        return bench::fail(kProgram, "the copy out failed or differs");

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
