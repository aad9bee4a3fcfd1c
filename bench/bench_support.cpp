/*
 * Shared helpers for the benchmarks: seconds on the steady clock, timing of a shell command, a
 * scratch folder, the headless screen, a new image made the work disk, and folders of generated
 * files. make_work_volume first writes an image file of the requested size, then opens it, gives
 * it an empty directory and loads its lines. make_files draws every file's bytes from one
 * generator with a fixed seed, so a given count gives the same files on every run.
 */
#include "bench/bench_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <vector>

#include "platform/drives.h"
#include "platform/headless.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/rt_initialize.h"
#include "quillon/rt11/rt_lines.h"
#include "uikit/screen.h"

namespace fs = std::filesystem;

namespace bench {

double seconds_since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double time_command(const std::string& command)
{
    const Clock::time_point start = Clock::now();
    if (std::system(command.c_str()) != 0)
        return -1;
    return seconds_since(start);
}

fs::path make_scratch(const std::string& prefix)
{
    std::random_device random;
    const fs::path root = fs::temp_directory_path() / (prefix + "." + std::to_string(random()));
    fs::create_directories(root);
    return root;
}

void open_headless_screen()
{
    platform::drives_reset();
    platform::headless_open(3);
    video_init();
}

int make_work_volume(const fs::path& image, uint32_t blocks)
{
    {
        std::ofstream out(image, std::ios::binary);
        // Seeking to the last byte and writing one zero makes the file exactly blocks × 512 bytes
        // long, e.g. 16000 blocks give 8,192,000 bytes.
        out.seekp(static_cast<std::streamoff>(blocks) * 512 - 1);
        out.put(0);
        // Checked after the put, so a failed open, seek or write all give -1.
        if (!out)
            return -1;
    }
    // Any image left open by an earlier call is closed first, so each round's new volume replaces
    // the last one.
    disk_close_image();
    work_disk.kind = kDiskImage;
    // The steps short-circuit in order; if the open fails, the volume is neither initialised nor
    // read.
    if (disk_open_image(image.string()) != 0 || rt_initialize() != 0 || rt_build_lines() < 0)
        return -1;
    return 0;
}

uint64_t make_files(const fs::path& folder, int count, std::string (*name_of)(int))
{
    fs::create_directories(folder);
    // The generator carries on from file to file, so each file's bytes differ while the whole set
    // repeats run to run.
    std::mt19937 generator(7);
    uint64_t total = 0;
    std::vector<char> bytes;
    for (int i = 0; i < count; ++i) {
        // Sizes cycle through 1 to 8 blocks: i = 0 gives 512 bytes, i = 7 gives 4096, i = 8 gives
        // 512 again.
        bytes.resize(static_cast<std::size_t>(1 + i % 8) * 512);
        for (char& b : bytes)
            b = static_cast<char>(generator());
        std::ofstream(folder / name_of(i), std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        total += bytes.size();
    }
    return total;
}

int fail(const char* program, const char* what)
{
    std::fprintf(stderr, "%s: %s\n", program, what);
    // Returns 1 so that main can pass it straight back as its exit status.
    return 1;
}

}  // namespace bench
