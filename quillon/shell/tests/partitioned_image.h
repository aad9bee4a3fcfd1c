// A disk image of several RT-11 partitions for the file manager's tests:
// a sparse file, each partition initialized with its own volume id and
// files by the engine (or left without a directory).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "rt11/tests/test_volumes.h"

struct TestPartition {
    std::string volume_id;  // empty: no directory is written
    std::vector<TestFile> files;
};

// Three partitions: two full ones and a short last one of 3000 blocks.
inline constexpr uint32_t kThreePartitionBlocks = 2 * 65536 + 3000;

// Writes the image: `blocks` blocks, partition n from `partitions[n]`.  A
// failure is a test failure.
void write_partitioned_image(const std::filesystem::path& path, uint32_t blocks,
                             const std::vector<TestPartition>& partitions);

// The files on partition `number` of the image as it is on disk now.
std::map<std::string, std::vector<uint8_t>> partition_files(const std::filesystem::path& path, uint32_t number);
