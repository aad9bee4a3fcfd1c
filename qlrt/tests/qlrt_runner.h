// Running the built qlrt for the end-to-end tests: a command line in a
// folder, its exit status and what it wrote on each stream; and the small
// helpers those tests share for files and volumes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

struct QlrtResult {
    int status = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

// A scratch folder to run in (`dir.path`) and one beside it for the
// captured streams, so that nothing the runner writes lands among the
// files a test looks at.
struct QlrtRunner {
    ScratchDir dir;
    ScratchDir captures;
    // NAME=value words put in front of the command.
    std::vector<std::string> environment;
};

// Runs qlrt with `args` in runner.dir (standard input empty).
QlrtResult run_qlrt(const QlrtRunner& runner, const std::vector<std::string>& args);

// Whole files, and files of given bytes.
std::vector<uint8_t> file_bytes(const std::filesystem::path& path);
void write_bytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
void write_text(const std::filesystem::path& path, const std::string& text);
std::string file_text(const std::filesystem::path& path);

// `size` bytes that tell their places apart, from `seed`.
std::vector<uint8_t> pattern_bytes(std::size_t size, uint8_t seed);

// The bytes padded with zeros to whole blocks, as a volume keeps them.
std::vector<uint8_t> padded(std::vector<uint8_t> bytes);
