// qlrt benchmark: the built program beside `cp` of the same bytes, in the
// same run, best of several rounds each:
//
//   - put and get of one 10 MB file (the aim: at most 1.5 times cp);
//   - put of 1,000 small files into an RL02-size volume, whose directory
//     splits as it fills, and get of them all (at most 3 times cp);
//   - ls of a full 31-segment directory (under 10 ms).
//
//   qlrt_bench [rounds]
//
// Runs in a scratch folder under the system's temporary folder and checks
// that every file came back byte for byte.  Build it in the optimised tree.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/process.h"
#include "rt11/image_device.h"
#include "rt11/rt_file_io.h"
#include "rt11/rt_initialize.h"
#include "rt11/rt_segments.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// main checks that this binary exists before doing any work.
const std::string kQlrt = std::string(QUILLON_BIN_DIR) + "/qlrt";

std::string quoted(const fs::path& path)
{
    // Every path put into a command line goes through here, so paths with spaces or quotes reach
    // qlrt and cp as one argument.
    return platform::shell_quote(path.string());
}

// Milliseconds the command line takes, or -1 when it fails.
double time_ms(const std::string& command)
{
    const Clock::time_point start = Clock::now();
    const int status = std::system(command.c_str());
    // std::system goes through the shell, so the shell's own start-up is in both the qlrt and the
    // cp figures.
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return status == 0 ? ms : -1;
}

// The best of `rounds` runs; `prepare` runs before each, untimed.
template <typename Prepare>
double best_ms(int rounds, const std::string& command, Prepare prepare)
{
    // -1 means no run yet; one failed run makes the whole result -1.
    double best = -1;
    for (int i = 0; i < rounds; ++i) {
        // prepare puts things back to the same starting point before each timed run, e.g. an empty
        // volume or an empty folder.
        prepare();
        const double ms = time_ms(command);
        if (ms < 0)
            return -1;
        if (best < 0 || ms < best)
            best = ms;
    }
    return best;
}

void run_or_die(const std::string& command)
{
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "qlrt_bench: failed: %s\n", command.c_str());
        std::exit(1);
    }
}

std::vector<char> read_all(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_all(const fs::path& path, const std::vector<char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<char> random_bytes(std::mt19937& random, std::size_t size)
{
    std::vector<char> bytes(size);
    for (char& b : bytes)
        b = static_cast<char>(random());
    return bytes;
}

void fresh_folder(const fs::path& path)
{
    fs::remove_all(path);
    fs::create_directories(path);
}

void report(const char* what, double qlrt_ms, double cp_ms, double limit)
{
    std::printf("%-24s qlrt %8.2f ms   cp %8.2f ms   %5.2fx (aim: at most %.1fx)\n", what, qlrt_ms, cp_ms,
                qlrt_ms / cp_ms, limit);
}

// One file of 10 MB in and out of a 65,535-block volume.
void one_large_file(const fs::path& root, int rounds, std::mt19937& random)
{
    const fs::path data = root / "large";
    fresh_folder(data);
    // 10 MiB is 10,485,760 bytes, or 20,480 blocks, which fits in the 65,535-block volume.
    const std::vector<char> bytes = random_bytes(random, 10u * 1024 * 1024);
    write_all(data / "big.bin", bytes);
    const fs::path image = data / "big.dsk";

    const std::string put = kQlrt + " put " + quoted(image) + " " + quoted(data / "big.bin");
    // Every put goes into a newly initialised empty volume; the init itself is not timed.
    const double put_ms = best_ms(rounds, put, [&] {
        fs::remove(image);
        run_or_die(kQlrt + " init " + quoted(image) + " --blocks 65535");
    });
    // copy.bin made here is the source that the cp of the get step reads, so this must run first.
    const double cp_in_ms = best_ms(rounds, "cp " + quoted(data / "big.bin") + " " + quoted(data / "copy.bin"),
                                    [&] { fs::remove(data / "copy.bin"); });

    const fs::path out = data / "out";
    const std::string get = kQlrt + " get " + quoted(image) + " BIG.BIN -C " + quoted(out);
    const double get_ms = best_ms(rounds, get, [&] { fresh_folder(out); });
    const double cp_out_ms = best_ms(rounds, "cp " + quoted(data / "copy.bin") + " " + quoted(out / "copy.bin"),
                                     [&] { fresh_folder(out); });
    // One more get after the timed rounds, used only for the byte check.
    run_or_die(get);
    // 10 MiB is a whole number of blocks, so no padding is expected here, unlike the small files.
    if (read_all(out / "BIG.BIN") != bytes)
        std::printf("get 10 MB: the file did not come back whole\n");
    report("put 10 MB", put_ms, cp_in_ms, 1.5);
    report("get 10 MB", get_ms, cp_out_ms, 1.5);
}

// A thousand small files into an RL02-size volume and back out.
void many_small_files(const fs::path& root, int rounds, std::mt19937& random)
{
    const fs::path data = root / "small";
    const fs::path in = data / "in";
    fresh_folder(in);
    std::vector<std::vector<char>> contents;
    std::string names;
    for (int i = 0; i < 1000; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%04d.dat", i);
        // Sizes run from 100 to 4,099 bytes, so most files end partway through a block.
        contents.push_back(random_bytes(random, 100 + random() % 4000));
        write_all(in / name, contents.back());
        // The same list of names goes to both qlrt put and cp, so both handle the same files in
        // the same order.
        names += " " + std::string(name);
    }
    const fs::path image = data / "rl02.dsk";
    // The cd makes the bare names in the list resolve inside the input folder.
    const std::string put = "cd " + quoted(in) + " && " + kQlrt + " put " + quoted(image) + names;
    const double put_ms = best_ms(rounds, put, [&] {
        fs::remove(image);
        run_or_die(kQlrt + " init " + quoted(image) + " --device rl02");
    });
    const fs::path copy = data / "copy";
    // This fills the copy folder that the cp of the get step later reads from.
    const double cp_in_ms = best_ms(rounds, "cd " + quoted(in) + " && cp" + names + " " + quoted(copy),
                                    [&] { fresh_folder(copy); });

    const fs::path out = data / "out";
    // The quotes keep the shell from expanding *, so qlrt receives the pattern itself.
    const std::string get = kQlrt + " get " + quoted(image) + " '*' -C " + quoted(out);
    const double get_ms = best_ms(rounds, get, [&] { fresh_folder(out); });
    const double cp_out_ms =
        best_ms(rounds, "cd " + quoted(copy) + " && cp" + names + " " + quoted(out), [&] { fresh_folder(out); });
    // Emptied before the check so that only what get writes is compared.
    fresh_folder(out);
    run_or_die(get);
    int wrong = 0;
    for (int i = 0; i < 1000; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "F%04d.DAT", i);
        std::vector<char> back = read_all(out / name);
        std::vector<char> expected = contents[static_cast<std::size_t>(i)];
        // The expected contents are rounded up to whole blocks with zeros, e.g. 1,000 bytes become
        // (1000 + 511) / 512 × 512 = 1,024.
        expected.resize((expected.size() + 511) / 512 * 512, 0);
        wrong += back != expected ? 1 : 0;
    }
    if (wrong != 0)
        std::printf("get 1,000 files: %d files did not come back whole\n", wrong);
    report("put 1,000 files", put_ms, cp_in_ms, 3);
    report("get 1,000 files", get_ms, cp_out_ms, 3);
}

// Fills every segment of a 31-segment directory with empty files through
// the engine, until no segment can take another.
int fill_directory(const fs::path& image)
{
    // The directory is filled through the engine in this process, not through the qlrt program.
    RtVolume volume;
    RtError error;
    if (rt_open_image_device(image.string(), volume.device, error) != 0)
        return -1;
    for (int i = 0;; ++i) {
        // The segments are read again before each add, so each add starts from the directory that
        // the previous add wrote.
        if (rt_read_segments(volume, error) != 0)
            return -1;
        RtNewFile file;
        file.name = "F" + std::to_string(i) + ".X";
        // The reader gives no bytes, so each file is empty and costs only a directory entry.
        file.read = [](std::span<uint8_t>) { return std::size_t{0}; };
        RtAddRules rules;
        rules.volume_blocks = 20450;
        // The loop ends only here: a full segment returns the number of files already added, and
        // any other error returns -1.
        if (rt_add_file(volume, file, rules, {}, error) != 1)
            return error.code == kRtErrSegmentFull ? i : -1;
    }
}

void full_directory(const fs::path& root, int rounds)
{
    const fs::path data = root / "full";
    fresh_folder(data);
    const fs::path image = data / "full.dsk";
    run_or_die(kQlrt + " init " + quoted(image) + " --device rl02");
    const int files = fill_directory(image);
    if (files < 0) {
        std::printf("ls: the directory could not be filled\n");
        return;
    }
    // ls gets four times the rounds, e.g. 20 for the default 5. Its output goes to /dev/null so
    // terminal output is not timed, and nothing needs preparing because ls leaves the image
    // unchanged.
    const double ls_ms = best_ms(rounds * 4, kQlrt + " ls " + quoted(image) + " >/dev/null", [] {});
    std::printf("%-24s qlrt %8.2f ms   (%d files; aim: under 10 ms)\n", "ls 31 full segments", ls_ms, files);
}

}  // namespace

int main(int argc, char** argv)
{
    // atoi gives 0 for a non-number, which the range check rejects.
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    if (rounds < 1 || rounds > 100) {
        std::fprintf(stderr, "qlrt_bench: rounds must be 1 to 100\n");
        return 1;
    }
    if (!fs::exists(kQlrt)) {
        std::fprintf(stderr, "qlrt_bench: %s is not built\n", kQlrt.c_str());
        return 1;
    }
    // The first draw from seed seeds the data and the second names the scratch folder, so both
    // change from run to run.
    std::random_device seed;
    std::mt19937 random(seed());
    const fs::path root = fs::temp_directory_path() / ("qlrt-bench." + std::to_string(seed()));
    fs::create_directories(root);
    std::printf("qlrt beside cp, best of %d rounds each\n", rounds);
    // Each test works in its own subfolder of root; the single remove_all at the end deletes them
    // all.
    one_large_file(root, rounds, random);
    many_small_files(root, rounds, random);
    full_directory(root, rounds);
    fs::remove_all(root);
    return 0;
}
