// What the benchmarks share: a scratch folder, the headless screen, an
// RT-11 image made the work disk, files of known bytes, and the clock.
// Each benchmark times its own work beside an outside command doing the
// same in the same run, so the figures compare like with like.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace bench {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start);

// Seconds a shell command takes, or -1 when it fails.
double time_command(const std::string& command);

// A fresh folder under the system's temporary folder; the caller removes it.
std::filesystem::path make_scratch(const std::string& prefix);

// Opens the headless screen (the programs draw on it as on a terminal).
void open_headless_screen();

// Makes `image` a new file of `blocks` blocks, opens it as the work disk
// and gives it an empty directory with its lines loaded.  0, or -1.
int make_work_volume(const std::filesystem::path& image, uint32_t blocks);

// `count` files in `folder`, named by `name_of(i)`, of 1 to 8 blocks of
// bytes that differ from file to file.  The total number of bytes.
uint64_t make_files(const std::filesystem::path& folder, int count, std::string (*name_of)(int));

// Prints the message on the standard error stream, gives 1.
int fail(const char* program, const char* what);

}  // namespace bench
