// Squeeze benchmark: a 20,000-block image volume holding 400 files with
// 200 holes between them (600 files of 10 to 50 blocks added, every third
// one deleted, so nearly every file moves and many overlap their place
// after the squeeze), squeezed by the engine through the image file, its
// syncs real, beside `cp` of a file as large as the volume's used blocks
// followed by `sync` of the copy (the same durability), in the same run.
// The aim: the squeeze under 2 times cp.
//
//   squeeze_bench
//
// Runs in a scratch folder under the system's temporary folder.  Prints
// both times, the ratio, how many files moved and stayed, and the rounds
// and directory commits the squeeze took.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "platform/process.h"
#include "rt11/image_device.h"
#include "rt11/rt_change.h"
#include "rt11/rt_delete.h"
#include "rt11/rt_file_io.h"
#include "rt11/rt_initialize.h"
#include "rt11/rt_listing.h"
#include "rt11/rt_segments.h"
#include "rt11/rt_squeeze.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kBlocks = 20000;
constexpr int kAdded = 600;

std::string file_name(int i)
{
    return "F" + std::to_string(i) + ".DAT";
}

// 600 files of 10 to 50 blocks, then every third one deleted.  The used
// blocks, or -1.
long make_fragmented_volume(const fs::path& image)
{
    std::ofstream(image, std::ios::binary).close();
    RtVolume volume;
    RtError error;
    RtInitOptions options;
    options.segments = 31;
    if (rt_open_image_device(image.string(), volume.device, error) != 0 ||
        rt_initialize(volume, kBlocks, error, options) != 0)
        return -1;
    for (int i = 0; i < kAdded; ++i) {
        if (rt_read_segments(volume, error) != 0)
            return -1;
        const std::size_t size = static_cast<std::size_t>(10 + (i * 7) % 41) * 512;
        std::size_t at = 0;
        RtNewFile file;
        file.name = file_name(i);
        file.size = size;
        file.read = [&at, size, i](std::span<uint8_t> into) {
            const std::size_t n = std::min(into.size(), size - at);
            for (std::size_t k = 0; k < n; ++k)
                into[k] = static_cast<uint8_t>(i + (at + k) / 512);
            at += n;
            return n;
        };
        RtAddRules rules;
        rules.volume_blocks = kBlocks;
        rules.chunk_blocks = kRtMaxChunkBlocks;
        if (rt_add_file(volume, file, rules, {}, error) != 1) {
            std::fprintf(stderr, "squeeze_bench: adding %s: %s\n", file.name.c_str(), rt_error_text(error).c_str());
            return -1;
        }
    }
    RtListing listing;
    if (rt_list_volume(volume, kBlocks, false, listing, error) != 0)
        return -1;
    long used = 0;
    for (const RtEntryView& entry : listing.entries) {
        if (entry.name_words[0] == 0)
            continue;
        const int number = std::stoi(entry.name.substr(1));
        if (number % 3 == 0) {
            if (rt_delete_file(volume, rt_file_ref(entry), error) != 0)
                return -1;
        } else {
            used += entry.length;
        }
    }
    return used;
}

// The median of the times.
double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

constexpr int kRuns = 5;

}  // namespace

int main()
{
    const fs::path root = bench::make_scratch("squeeze_bench");
    const fs::path pristine = root / "fragmented.dsk";
    const long used = make_fragmented_volume(pristine);
    if (used < 0)
        return bench::fail("squeeze_bench", "cannot make the fragmented volume");

    // cp of the same amount of data: a file as large as the used blocks.
    const fs::path data = root / "used.bin";
    {
        std::ofstream out(data, std::ios::binary);
        const std::vector<char> block(512, 'x');
        for (long i = 0; i < used; ++i)
            out.write(block.data(), 512);
    }
    bench::time_command("sync " + platform::shell_quote(data.string()));

    // Each run squeezes a fresh copy of the fragmented volume, and copies
    // the data anew; the medians are compared.
    std::vector<double> squeeze_times;
    std::vector<double> cp_times;
    RtSqueezeReport report;
    for (int run = 0; run < kRuns; ++run) {
        const fs::path image = root / "work.dsk";
        fs::copy_file(pristine, image, fs::copy_options::overwrite_existing);
        // The squeeze's first sync does not pay for writing the volume it
        // was given.
        bench::time_command("sync " + platform::shell_quote(image.string()));

        const std::string copy = platform::shell_quote((root / "copy.bin").string());
        fs::remove(root / "copy.bin");
        cp_times.push_back(
            bench::time_command("cp " + platform::shell_quote(data.string()) + " " + copy + " && sync " + copy));

        RtVolume volume;
        RtError error;
        const bench::Clock::time_point start = bench::Clock::now();
        if (rt_open_image_device(image.string(), volume.device, error) != 0 || rt_begin_change(volume, error) != 0)
            return bench::fail("squeeze_bench", rt_error_text(error).c_str());
        const int squeezed = rt_squeeze_volume(volume, {}, report, error);
        rt_end_change(volume);
        squeeze_times.push_back(bench::seconds_since(start));
        if (squeezed != 0)
            return bench::fail("squeeze_bench", rt_error_text(error).c_str());
    }
    const double squeeze_seconds = median(squeeze_times);
    const double cp_seconds = median(cp_times);

    std::printf("squeeze of %d files, %ld used blocks: %8.2f ms   cp and sync of %ld blocks: %8.2f ms   %5.2fx "
                "(aim: under 2x; medians of %d runs)\n",
                kAdded - kAdded / 3, used, squeeze_seconds * 1000, used, cp_seconds * 1000,
                squeeze_seconds / cp_seconds, kRuns);
    std::printf("moved %zu files, %zu stayed; %u rounds, %u directory commits\n", report.moved.size(),
                report.stayed.size(), report.rounds, report.commits);
    if (!report.partial.empty())
        std::printf("partial: %s\n", report.partial.c_str());
    fs::remove_all(root);
    return 0;
}
